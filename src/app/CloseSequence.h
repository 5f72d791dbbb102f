#pragma once

#include "app/QuitConfirmation.h"

#include <QString>
#include <functional>

// What a request to end the program comes to.
enum class CloseDecision {
    KeepRunning, // the quit question refused, or the save failed and the user stays
    EndSaved,    // the timetable is in its file
    EndUnsaved,  // the save failed: the user chose to end without it, or nobody could be asked
};

// The quit question's rule (FormCloseQuery): only "No" keeps the program; a question closed by
// its frame lets the close go on. Whatever the answer, the window then shows, so the user sees
// what stays or what was saved. A second request while the question is open (from the tray, say)
// waits for that answer: it is refused, and nothing is shown for it.
class QuitQuestion final {
public:
    QuitQuestion(std::function<QuitAnswer()> ask, std::function<void()> afterAnswer);

    bool allowsClose();

private:
    std::function<QuitAnswer()> m_ask;
    std::function<void()> m_afterAnswer;
    bool m_open = false;
};

// The one way the program ends, whatever asked for it; each step is handed in, so the decisions
// hold without a window. Interactive: the quit question, the save, and after a failed save the
// question whether to end without it. Otherwise (a signal, a session ending without
// interaction): the save alone, and the end whatever became of it, as nobody can answer.
class CloseSequence final {
public:
    struct Steps {
        // The quit question: whether the close may go on (FormCloseQuery).
        std::function<bool()> query;
        // The save (FormClose): throws a typed error when it fails; returns what the user is to
        // be told once it is through (edits made elsewhere overwritten), empty for nothing.
        std::function<QString()> save;
        // After a failed save, asked of the user: whether to end without it.
        std::function<bool()> quitWithoutSaving;
        // Ends the program.
        std::function<void()> end;
    };

    explicit CloseSequence(Steps steps);

    // The save's error and its note reach the user in a box, or unattended the log.
    CloseDecision run(bool interactive);

private:
    bool save(bool interactive);

    Steps m_steps;
};
