#pragma once

#include "app/QuitConfirmation.h"

// Answers the quit question (and, after a failed save, the question whether to end without
// saving: "&Nem" unless told otherwise) in advance and counts how often each was asked; the real
// dialogs come back when this goes.
class ScriptedQuitAnswer final {
public:
    explicit ScriptedQuitAnswer(QuitAnswer scripted, bool scriptedQuitWithoutSaving = false)
        : answer(scripted), quitWithoutSaving(scriptedQuitWithoutSaving) {
        setQuitConfirmationAnswerer([this] {
            ++asked;
            return this->answer;
        });
        setQuitWithoutSavingAnswerer([this] {
            ++askedWithoutSaving;
            return this->quitWithoutSaving;
        });
    }
    ~ScriptedQuitAnswer() {
        setQuitConfirmationAnswerer({});
        setQuitWithoutSavingAnswerer({});
    }
    ScriptedQuitAnswer(const ScriptedQuitAnswer&) = delete;
    ScriptedQuitAnswer& operator=(const ScriptedQuitAnswer&) = delete;

    QuitAnswer answer;
    bool quitWithoutSaving;
    int asked = 0;
    int askedWithoutSaving = 0;
};
