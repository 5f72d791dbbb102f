#pragma once

#include <QSystemTrayIcon>
#include <QtGlobal>

// Turns the tray icon's activations into the two things the icon does. An XEmbed tray reports a
// double-click as such; a StatusNotifierItem host only ever reports single activations, so two of
// them within the double-click interval count as one double-click there.
class TrayClicks final {
public:
    enum class Action { None, ShowWindow, OpenMenu };

    explicit TrayClicks(int doubleClickIntervalMs) : m_interval(doubleClickIntervalMs) {}

    // nowMs: a monotonic time of the activation, in milliseconds.
    Action feed(QSystemTrayIcon::ActivationReason reason, qint64 nowMs);

private:
    int m_interval;
    bool m_pendingTrigger = false;
    qint64 m_lastTriggerMs = 0;
};
