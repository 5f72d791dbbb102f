#pragma once

#include "platform/text/KvaltorError.h"

#include <QString>
#include <exception>
#include <functional>

// The error box: a message with a stop icon and an OK button. Every error the user is told of
// goes through here, and here alone it is decided whether a box can be shown or, with no one to
// answer it, the message goes to stderr instead.
namespace ErrorBox {

// Whether someone can answer a box: not while a session ends without interaction or a signal
// ends the program.
enum class Interaction { WithUser, Unattended };

using Presenter = std::function<void(const QString& caption, const QString& text)>;

// The box with its caption, or, unattended, the text on stderr; the program goes on either way.
void report(const QString& caption, const QString& text,
            Interaction interaction = Interaction::WithUser);
// News that is no error (texts brought back, say): the same box with the information icon; the
// tests' presenter records it like the others.
void inform(const QString& caption, const QString& text);
// Tests replace the modal box; an empty presenter restores it.
void setPresenter(Presenter presenter);

// The message as the error box shows it: a full stop added unless it already ends in one.
QString withFullStop(const QString& message);

// Reports an error that escaped a handler, captioned with the application's title.
void reportHandlerError(const QString& message, Interaction interaction = Interaction::WithUser);

// Runs a handler; an error leaving it is reported and the program goes on. Returns whether the
// handler finished.
//
// Each event is guarded once, where it is dispatched to its handler, never inside the handler: at
// the connect sites of the popup menu's items, of the window menu's skin items and of its start at
// login item; and in TForm1 for the events the form dispatches itself: its creation (the
// constructor), its first activation (event()), the clock's tick (tick(), which the first showing
// uses too), a close request (requestClose()) and the save at the end (the close sequence). A
// handler that calls another handler directly lets the error pass on to the guard of the event it
// serves.
template <typename Handler>
bool guarded(Handler&& handler, Interaction interaction = Interaction::WithUser) {
    try {
        handler();
        return true;
    } catch (const KvaltorError& error) {
        reportHandlerError(error.message(), interaction);
    } catch (const std::exception& error) {
        reportHandlerError(QString::fromLocal8Bit(error.what()), interaction);
    }
    return false;
}

} // namespace ErrorBox
