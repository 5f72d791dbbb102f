#include "platform/ErrorBox.h"

#include "platform/AppTitle.h"

#include <QMessageBox>

namespace ErrorBox {
namespace {
Presenter& presenter() {
    static Presenter instance;
    return instance;
}
} // namespace

void show(const QString& caption, const QString& text) {
    if (presenter()) {
        presenter()(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
}

void setPresenter(Presenter replacement) {
    presenter() = std::move(replacement);
}

QString withFullStop(const QString& message) {
    return message.endsWith(u'.') ? message : message + u'.';
}

void reportHandlerError(const QString& message) {
    show(applicationTitle(), withFullStop(message));
}

} // namespace ErrorBox
