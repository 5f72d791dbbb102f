#pragma once

#include "desktop/TrayClicks.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QSystemTrayIcon>
#include <functional>
#include <optional>

class QIcon;
class QMenu;
class TrayHost;

// The program's icon in the notification area. It knows nothing of the window it stands for:
// the owner says what showing the window and opening the menu mean.
class TrayIcon final : public QObject {
    Q_OBJECT
public:
    TrayIcon(const QIcon& icon, const QString& toolTip, QObject* parent);

    // A double-click on the icon (or its equivalent on hosts without double-clicks).
    std::function<void()> OnShowWindow;
    // The right button's press; the point is the cursor's position when the press is handled.
    std::function<void(const QPoint& globalPos)> OnOpenMenu;

    // A tray appeared or went: isInTray() may answer otherwise now.
    std::function<void()> OnTrayChanged;

    // Whether the user can see the icon now: a tray is there to hold it. Qt docks the icon by
    // itself when a tray appears later.
    bool isInTray() const;

    // The menu that the right button opens. Hosts that open an icon's menu themselves
    // (StatusNotifierItem) are handed the menu; elsewhere the right press asks OnOpenMenu.
    void setMenu(QMenu* menu);

    // One activation as the tray reports it; public so that tests can play the tray's part.
    void activate(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon* systemTrayIcon() const { return m_icon; }

    // Tests decide whether a tray is there and whether it opens menus itself; std::nullopt asks
    // the desktop again.
    static void setTrayPresenceForTests(std::optional<bool> present);
    static void setHostMenusForTests(std::optional<bool> hostOpensMenus);

private:
    QSystemTrayIcon* m_icon;
    TrayHost* m_host;
    TrayClicks m_clicks;
    QElapsedTimer m_clock;
};
