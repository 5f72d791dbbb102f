#pragma once

#include "platform/text/KvaltorError.h"

#include <QString>
#include <exception>
#include <functional>

// The error box: a message with a stop icon and an OK button. Errors that leave an event handler
// end up here, so the handlers themselves stay straight-line.
namespace ErrorBox {

using Presenter = std::function<void(const QString& caption, const QString& text)>;

void show(const QString& caption, const QString& text);
// Tests replace the modal box; an empty presenter restores it.
void setPresenter(Presenter presenter);

// The message as the error box shows it: a full stop added unless it already ends in one.
QString withFullStop(const QString& message);

// Reports an error that escaped a handler, captioned with the application's title.
void reportHandlerError(const QString& message);

// Runs a handler; an error leaving it is shown in the error box and the program goes on.
// Returns whether the handler finished.
template <typename Handler> bool guarded(Handler&& handler) {
    try {
        handler();
        return true;
    } catch (const KvaltorError& error) {
        reportHandlerError(error.message());
    } catch (const std::exception& error) {
        reportHandlerError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

} // namespace ErrorBox
