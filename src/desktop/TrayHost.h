#pragma once

#include <QObject>
#include <functional>
#include <memory>

// The desktop's notification area as Qt's tray icon meets it: which protocol Qt speaks to it, and
// when one may have come or gone. One implementation per window system.
class TrayHost final : public QObject {
    Q_OBJECT
public:
    explicit TrayHost(QObject* parent);
    ~TrayHost() override;

    // Whether Qt shows the icon through a StatusNotifierItem host for this run. Such a host opens
    // the icon's menu itself on the right button and never reports that click to the program.
    // Meaningful once a tray icon has been shown.
    static bool showsMenusItself();

    // Whether a tray is there, asked the quick way: for the time before the icon is shown, when
    // QSystemTrayIcon::isSystemTrayAvailable() would cost the window system and the session bus
    // several round trips.
    static bool isLikelyThere();

    // A tray may have appeared or gone; called from the event loop, never from inside the window
    // system's event handling. QSystemTrayIcon::isSystemTrayAvailable() tells which.
    std::function<void()> OnChange;

private slots:
    void changed();

private:
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};
