#include "appearance/window/DialogSkinner.h"

#include "appearance/window/TsSkinProvider.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

bool DialogSkinner::wantsSkinnedFrame(const QWidget* window) {
    if (qobject_cast<const QDialog*>(window) == nullptr || !window->isWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Dialog && type != Qt::Window)
        return false;
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return false; // draws its own frame, or already has ours
    return window->findChild<TsSkinProvider*>(QString(), Qt::FindDirectChildrenOnly) == nullptr;
}

bool DialogSkinner::eventFilter(QObject* watched, QEvent* event) {
    // The show event comes before the window is mapped, so it never appears with another frame.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (wantsSkinnedFrame(window))
            new TsSkinProvider(window);
    }
    return false;
}

void installDialogSkinning(QApplication& app) {
    if (app.findChild<DialogSkinner*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    app.installEventFilter(new DialogSkinner(&app));
}
