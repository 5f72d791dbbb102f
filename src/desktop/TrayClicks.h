#pragma once

#include <QSystemTrayIcon>
#include <QtGlobal>

// Turns the tray icon's activations into the two things the icon does. Where the host passes the
// raw clicks on (an XEmbed tray, Windows) a double-click shows the window, and two single
// activations within the double-click interval count as one. A StatusNotifierItem host sends one
// activation per click and users of those desktops call a window back with that one click, so
// there every activation shows the window.
class TrayClicks final {
public:
    enum class Action { None, ShowWindow, OpenMenu };

    explicit TrayClicks(int doubleClickIntervalMs) : m_interval(doubleClickIntervalMs) {}

    // Whether one activation is a whole click (a StatusNotifierItem host); off until told.
    void setSingleActivationShows(bool shows) {
        m_singleActivationShows = shows;
        m_pendingTrigger = false;
    }

    // nowMs: a monotonic time of the activation, in milliseconds.
    Action feed(QSystemTrayIcon::ActivationReason reason, qint64 nowMs);

private:
    int m_interval;
    bool m_singleActivationShows = false;
    bool m_pendingTrigger = false;
    qint64 m_lastTriggerMs = 0;
};
