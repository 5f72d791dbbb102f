#include "desktop/TrayClicks.h"

TrayClicks::Action TrayClicks::feed(QSystemTrayIcon::ActivationReason reason, qint64 nowMs) {
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        // The first press of this double-click came as a Trigger; it must not pair with a later
        // one.
        m_pendingTrigger = false;
        return Action::ShowWindow;
    case QSystemTrayIcon::Trigger:
        if (m_singleActivationShows)
            return Action::ShowWindow;
        if (m_pendingTrigger && nowMs - m_lastTriggerMs <= m_interval) {
            m_pendingTrigger = false;
            return Action::ShowWindow;
        }
        m_pendingTrigger = true;
        m_lastTriggerMs = nowMs;
        return Action::None;
    case QSystemTrayIcon::Context:
        m_pendingTrigger = false;
        return Action::OpenMenu;
    default:
        return Action::None;
    }
}
