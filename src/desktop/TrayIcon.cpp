#include "desktop/TrayIcon.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>

namespace {
std::optional<bool> trayPresenceForTests;
}

TrayIcon::TrayIcon(const QIcon& icon, const QString& toolTip, QObject* parent)
    : QObject(parent), m_icon(new QSystemTrayIcon(icon, this)),
      m_clicks(QApplication::doubleClickInterval()) {
    m_clock.start();
    m_icon->setToolTip(toolTip);
    // No setContextMenu: it would open on the release and take the menu over.
    connect(m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::activate);
    m_icon->show();
}

bool TrayIcon::isInTray() const {
    if (trayPresenceForTests)
        return *trayPresenceForTests;
    return m_icon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::activate(QSystemTrayIcon::ActivationReason reason) {
    switch (m_clicks.feed(reason, m_clock.elapsed())) {
    case TrayClicks::Action::ShowWindow:
        if (OnShowWindow)
            OnShowWindow();
        break;
    case TrayClicks::Action::OpenMenu:
        if (OnOpenMenu)
            OnOpenMenu(QCursor::pos());
        break;
    case TrayClicks::Action::None:
        break;
    }
}

void TrayIcon::setTrayPresenceForTests(std::optional<bool> present) {
    trayPresenceForTests = present;
}
