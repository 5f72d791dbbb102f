#include "desktop/DialogOwner.h"

#include "desktop/TaskbarHint.h"
#include "platform/DialogWatch.h"

#include <QDialog>
#include <QWindow>

DialogOwner::DialogOwner(QWidget* window, std::function<bool()> offTaskbar)
    : QObject(window), m_window(window), m_offTaskbar(std::move(offTaskbar)) {
    // At the show event, before the dialog is mapped: the window manager sees the hints from the
    // start.
    DialogWatch::onShow(this, [this](QDialog& dialog) { standOver(dialog); });
}

void DialogOwner::standOver(QDialog& dialog) {
    if (!dialog.isWindow() || &dialog == m_window)
        return;
    QWidget* over = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
    if (over != nullptr && over != m_window)
        return; // a dialog of another window follows that one
    if (over == nullptr && dialog.windowHandle() != nullptr) {
        m_window->winId();
        dialog.windowHandle()->setTransientParent(m_window->windowHandle());
    }
    keepBesideOnTaskbar(&dialog, m_offTaskbar && m_offTaskbar());
}
