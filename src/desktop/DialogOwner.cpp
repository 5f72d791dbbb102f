#include "desktop/DialogOwner.h"

#include "desktop/TaskbarHint.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

DialogOwner::DialogOwner(QWidget* window, std::function<bool()> offTaskbar)
    : QObject(window), m_window(window), m_offTaskbar(std::move(offTaskbar)) {
    qApp->installEventFilter(this);
}

bool DialogOwner::eventFilter(QObject* watched, QEvent* event) {
    // The show event comes before the dialog is mapped: the window manager sees the hints from
    // the start.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* dialog = static_cast<QWidget*>(watched);
    if (qobject_cast<QDialog*>(dialog) == nullptr || !dialog->isWindow() || dialog == m_window)
        return false;
    QWidget* over = dialog->parentWidget() != nullptr ? dialog->parentWidget()->window() : nullptr;
    if (over != nullptr && over != m_window)
        return false; // a dialog of another window follows that one
    if (over == nullptr && dialog->windowHandle() != nullptr) {
        m_window->winId();
        dialog->windowHandle()->setTransientParent(m_window->windowHandle());
    }
    keepBesideOnTaskbar(dialog, m_offTaskbar && m_offTaskbar());
    return false;
}
