#include "app/CloseSequence.h"

#include "platform/AppTitle.h"
#include "platform/ErrorBox.h"

#include <utility>

QuitQuestion::QuitQuestion(std::function<QuitAnswer()> ask, std::function<void()> afterAnswer)
    : m_ask(std::move(ask)), m_afterAnswer(std::move(afterAnswer)) {}

bool QuitQuestion::allowsClose() {
    if (m_open)
        return false;
    m_open = true;
    const QuitAnswer answer = m_ask();
    m_open = false;
    m_afterAnswer();
    return answer != QuitAnswer::No;
}

CloseSequence::CloseSequence(Steps steps) : m_steps(std::move(steps)) {}

CloseDecision CloseSequence::run(bool interactive) {
    if (interactive && !m_steps.query())
        return CloseDecision::KeepRunning;
    CloseDecision decision = CloseDecision::EndSaved;
    // A save that cannot succeed (no room, nowhere to write) must not trap the user: after the
    // error the user may still end without saving; the file is then left untouched. Nobody can
    // answer unattended: the reason has gone to the log and the program ends.
    if (!save(interactive))
        decision = !interactive || m_steps.quitWithoutSaving() ? CloseDecision::EndUnsaved
                                                               : CloseDecision::KeepRunning;
    if (decision != CloseDecision::KeepRunning)
        m_steps.end();
    return decision;
}

bool CloseSequence::save(bool interactive) {
    const auto interaction =
        interactive ? ErrorBox::Interaction::WithUser : ErrorBox::Interaction::Unattended;
    QString note;
    const bool saved = ErrorBox::guarded([&] { note = m_steps.save(); }, interaction);
    if (saved && !note.isEmpty())
        ErrorBox::report(applicationTitle(), note, interaction);
    return saved;
}
