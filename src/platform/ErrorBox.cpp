#include "platform/ErrorBox.h"

#include "platform/AppTitle.h"
#include "platform/Diagnostics.h"

#include <QMessageBox>

namespace ErrorBox {
namespace {
Presenter& presenter() {
    static Presenter instance;
    return instance;
}

void show(const QString& caption, const QString& text,
          QMessageBox::Icon icon = QMessageBox::Critical) {
    if (presenter()) {
        presenter()(caption, text);
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok);
    box.exec();
}
} // namespace

void report(const QString& caption, const QString& text, Interaction interaction) {
    if (interaction == Interaction::WithUser) {
        show(caption, text);
        return;
    }
    // A box nobody can answer would hold the program up while it must end: the log gets it.
    diagnose(text);
}

void inform(const QString& caption, const QString& text) {
    show(caption, text, QMessageBox::Information);
}

void setPresenter(Presenter replacement) {
    presenter() = std::move(replacement);
}

QString withFullStop(const QString& message) {
    return message.endsWith(u'.') ? message : message + u'.';
}

void reportHandlerError(const QString& message, Interaction interaction) {
    // The box speaks in sentences; the log line keeps the message as it was raised.
    const QString text = interaction == Interaction::WithUser ? withFullStop(message) : message;
    report(applicationTitle(), text, interaction);
}

} // namespace ErrorBox
