#include "desktop/DialogOwner.h"

#include "desktop/DialogPlacement.h"
#include "desktop/Foreground.h"
#include "desktop/TaskbarHint.h"
#include "platform/DialogWatch.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>
#include <algorithm>

DialogOwner::DialogOwner(QWidget* window, std::function<bool()> offTaskbar)
    : QObject(window), m_window(window), m_offTaskbar(std::move(offTaskbar)) {
    // At the show event, before the dialog is mapped: the window manager sees the hints and the
    // place from the start.
    DialogWatch::onShow(this, [this](QDialog& dialog) { standOver(dialog); });
    DialogWatch::onHide(this, [this](QDialog& dialog) { giveKeyboardBack(dialog); });
}

void DialogOwner::standOver(QDialog& dialog) {
    if (!dialog.isWindow() || &dialog == m_window)
        return;
    QWidget* over = dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
    if (over != nullptr && over != m_window) {
        centreDialog(dialog, over); // a dialog of another window follows that one
        return;
    }
    if (over == nullptr && dialog.windowHandle() != nullptr) {
        m_window->winId();
        dialog.windowHandle()->setTransientParent(m_window->windowHandle());
    }
    keepBesideOnTaskbar(&dialog, m_offTaskbar && m_offTaskbar());
    centreDialog(dialog, m_window);
    std::erase_if(m_openOver, [](const auto& open) { return open.first.isNull(); });
    m_openOver.emplace_back(&dialog, m_window->focusWidget());
}

void DialogOwner::giveKeyboardBack(QDialog& dialog) {
    const auto open = std::find_if(m_openOver.begin(), m_openOver.end(),
                                   [&dialog](const auto& entry) { return entry.first == &dialog; });
    if (open == m_openOver.end())
        return;
    const QPointer<QWidget> focus = open->second;
    m_openOver.erase(open);
    // Once the closing is through, and only where nothing else holds the keyboard by then: a
    // dialog may follow at once (the error after a failed save) or the window may have gone.
    QTimer::singleShot(0, m_window, [window = m_window, focus] {
        if (!window->isVisible() || window->isMinimized() ||
            QApplication::activeModalWidget() != nullptr ||
            QApplication::activePopupWidget() != nullptr)
            return;
        if (focus != nullptr && focus->window() == window)
            focus->setFocus(Qt::ActiveWindowFocusReason);
        takeForeground(window);
    });
}
