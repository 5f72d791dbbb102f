#pragma once

#include "app/QuitConfirmation.h"
#include "support/ReplacedSeam.h"

// Answers the quit question (and, after a failed save, the question whether to end without
// saving: "&Nem" unless told otherwise) in advance and counts how often each was asked; the real
// dialogs come back when this goes.
class ScriptedQuitAnswer final {
public:
    explicit ScriptedQuitAnswer(QuitAnswer scripted, bool scriptedQuitWithoutSaving = false)
        : answer(scripted), quitWithoutSaving(scriptedQuitWithoutSaving) {}
    ScriptedQuitAnswer(const ScriptedQuitAnswer&) = delete;
    ScriptedQuitAnswer& operator=(const ScriptedQuitAnswer&) = delete;

    QuitAnswer answer;
    bool quitWithoutSaving;
    int asked = 0;
    int askedWithoutSaving = 0;

private:
    ReplacedSeam<QuitAnswer> m_question{&setQuitConfirmationAnswerer, [this] {
                                            ++asked;
                                            return answer;
                                        }};
    ReplacedSeam<bool> m_withoutSaving{&setQuitWithoutSavingAnswerer, [this] {
                                           ++askedWithoutSaving;
                                           return quitWithoutSaving;
                                       }};
};
