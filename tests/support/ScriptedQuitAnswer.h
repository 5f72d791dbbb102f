#pragma once

#include "app/QuitConfirmation.h"

// Answers the quit question in advance and counts how often it was asked; the real dialog
// comes back when this goes.
class ScriptedQuitAnswer final {
public:
    explicit ScriptedQuitAnswer(QuitAnswer answer) : answer(answer) {
        setQuitConfirmationAnswerer([this] {
            ++asked;
            return this->answer;
        });
    }
    ~ScriptedQuitAnswer() { setQuitConfirmationAnswerer({}); }
    ScriptedQuitAnswer(const ScriptedQuitAnswer&) = delete;
    ScriptedQuitAnswer& operator=(const ScriptedQuitAnswer&) = delete;

    QuitAnswer answer;
    int asked = 0;
};
