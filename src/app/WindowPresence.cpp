#include "app/WindowPresence.h"

#include "appearance/motion/WindowFader.h"
#include "desktop/TaskbarHint.h"
#include "desktop/TrayIcon.h"
#include "desktop/WindowStates.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {
constexpr Qt::WindowStates Stretched = Qt::WindowMaximized | Qt::WindowFullScreen;
}

WindowPresence::WindowPresence(QWidget* window, std::function<void()> firstShowing)
    : m_window(window), m_firstShowing(std::move(firstShowing)) {}

void WindowPresence::attachTray(TrayIcon* tray, QMenu* menu, std::function<void()> showWindow) {
    m_tray = tray;
    tray->OnShowWindow = std::move(showWindow);
    tray->OnOpenMenu = [menu](const QPoint& at) { menu->popup(at); };
    tray->OnTrayChanged = [this] { trayChanged(); };
    tray->setMenu(menu);
    tray->showAfterFirstPaintOf(m_window);
}

bool WindowPresence::trayHoldsIcon() const {
    return m_tray != nullptr && m_tray->isInTray();
}

void WindowPresence::show() {
    if (!m_shownBefore) {
        m_shownBefore = true;
        // The first frame already shows the clock and today's column; the timer goes on as
        // before.
        m_firstShowing();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize outer = m_window->frameGeometry().size();
        m_window->move(screen.left() + std::max(0, (screen.width() - outer.width()) / 2),
                       screen.top() + std::max(0, (screen.height() - outer.height()) / 2));
    }
    applyTaskbarHint();
    restoreFromMinimised(m_window);
    offerNoMaximising(m_window);
    WindowFader::of(m_window)->show();
    m_window->raise();
    m_window->activateWindow();
}

void WindowPresence::hide() {
    WindowFader::of(m_window)->hide();
}

void WindowPresence::hideOrMinimise() {
    m_focusBeforeHiding = m_window->focusWidget();
    // With no tray icon to bring it back, a hidden window would be lost: it goes to the taskbar.
    if (trayHoldsIcon())
        hide();
    else
        m_window->showMinimized();
}

void WindowPresence::applyTaskbarHint() {
    setSkipTaskbar(m_window, trayHoldsIcon());
}

void WindowPresence::trayChanged() {
    applyTaskbarHint();
    // Hidden with no tray icon left to bring it back, the window goes to the taskbar, as
    // "Elrejt" sends it there where there is no tray.
    if (m_shownBefore && !m_window->isVisible() && !trayHoldsIcon())
        m_window->showMinimized();
}

void WindowPresence::activated() {
    if (m_focusBeforeHiding == nullptr)
        return;
    // Qt moves the focus of a window that comes back on to another cell once the activation is
    // through; the user left it in this one.
    QTimer::singleShot(0, m_window, [window = m_window, cell = m_focusBeforeHiding] {
        if (cell != nullptr && window->isActiveWindow())
            cell->setFocus(Qt::ActiveWindowFocusReason);
    });
    m_focusBeforeHiding = nullptr;
}

void WindowPresence::windowIconChanged() {
    // The tray shows the program's icon: the larger sizes come after the first frame.
    if (m_tray != nullptr)
        m_tray->setPicture(QApplication::windowIcon());
}

void WindowPresence::moved() {
    // A window manager that stretches the window may move it before it tells the new state: the
    // place counts once the events in hand are through and the window is still unstretched.
    QTimer::singleShot(0, m_window, [this] {
        if (!(m_window->windowState() & (Stretched | Qt::WindowMinimized)))
            m_unstretchedPos = m_window->pos();
    });
}

void WindowPresence::stateChanged(const QEvent& event) {
    // The window has one size; a window manager that stretches it anyway (from its own menu,
    // say) gets it back once the state change is through.
    if (event.type() == QEvent::WindowStateChange && (m_window->windowState() & Stretched))
        QTimer::singleShot(0, m_window, [this] { keepOneSize(); });
}

void WindowPresence::keepOneSize() {
    if (!(m_window->windowState() & Stretched))
        return;
    m_window->setWindowState(m_window->windowState() & ~Stretched);
    m_window->resize(m_window->minimumSize());
    if (m_unstretchedPos)
        m_window->move(*m_unstretchedPos);
}
