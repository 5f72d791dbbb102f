#include "appearance/window/DialogSkinner.h"

#include "appearance/motion/DialogFader.h"
#include "appearance/window/TsSkinProvider.h"
#include "platform/DialogWatch.h"

#include <QApplication>
#include <QDialog>

DialogSkinner::DialogSkinner(QObject* parent) : QObject(parent) {
    // The show event comes before the window is mapped, so it never appears with another frame.
    DialogWatch::onShow(this, [](QDialog& dialog) {
        if (wantsSkinnedFrame(&dialog))
            new TsSkinProvider(&dialog);
    });
    // Only hides the program asks for: one the window system made (a minimised dialog) needs no
    // fade.
    DialogWatch::onHide(this, [](QDialog& dialog) { fadeOutHiddenDialog(dialog); });
}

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

void installDialogSkinning(QApplication& app) {
    if (app.findChild<DialogSkinner*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    new DialogSkinner(&app);
}
