#include "appearance/window/DialogSkinner.h"

#include "appearance/motion/DialogFader.h"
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
    // Every event of the program passes here: the cheap questions first.
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    // The show event comes before the window is mapped, so it never appears with another frame.
    if (type == QEvent::Show && wantsSkinnedFrame(window))
        new TsSkinProvider(window);
    // Only hides the program asks for: one the window system made (a minimised dialog) needs no
    // fade.
    if (type == QEvent::Hide && !event->spontaneous())
        if (auto* dialog = qobject_cast<QDialog*>(window))
            fadeOutHiddenDialog(*dialog);
    return false;
}

void installDialogSkinning(QApplication& app) {
    if (app.findChild<DialogSkinner*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    app.installEventFilter(new DialogSkinner(&app));
}
