#pragma once

#include "desktop/TrayClicks.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>
#include <optional>
#include <utility>

class QMenu;
class QWidget;
class TrayHost;

// The program's icon in the notification area. It knows nothing of the window it stands for:
// the owner says what showing the window and opening the menu mean.
class TrayIcon final : public QObject {
    Q_OBJECT
public:
    // The icon is not in the notification area yet: see showAfterFirstPaintOf. The picture is
    // asked for once, when the icon is made: after the first frame, so it can bring every size a
    // host may ask for (hosts that get one bitmap scale it, and blur it) at no cost to that frame.
    TrayIcon(std::function<QIcon()> picture, const QString& toolTip, QObject* parent);

    // Puts the icon in the notification area (or where one appears later) once `window` has
    // painted its first frame: asking the desktop for its tray takes round trips to the window
    // system and the session bus that the first frame need not wait for. Meanwhile the icon
    // counts as in the tray wherever a tray is there, so the window's taskbar entry does not
    // come and go.
    void showAfterFirstPaintOf(QWidget* window);
    // The same at once.
    void show();

    // A double-click on the icon where the tray passes raw clicks on (XEmbed, Windows), one
    // activation on a StatusNotifierItem host.
    std::function<void()> OnShowWindow;
    // The right button's press; the point is the cursor's position when the press is handled.
    std::function<void(const QPoint& globalPos)> OnOpenMenu;

    // A tray appeared or went: isInTray() may answer otherwise now.
    std::function<void()> OnTrayChanged;

    // Whether the user can see the icon now: a tray is there to hold it. Qt docks the icon by
    // itself when a tray appears later.
    bool isInTray() const;

    // The menu that the right button opens. Hosts that open an icon's menu themselves
    // (StatusNotifierItem) are handed the menu once the icon shows; elsewhere the right press
    // asks OnOpenMenu.
    void setMenu(QMenu* menu);

    // One activation as the tray reports it; public so that tests can play the tray's part.
    void activate(QSystemTrayIcon::ActivationReason reason);

    // A short message beside the icon (the tray's balloon) while the icon is in a tray; without
    // a tray nothing is shown at all. Asked for before the icon is shown (the program starting
    // inside a reminder's minutes), the last one comes as the icon shows.
    void showMessage(const QString& title, const QString& text);

    // The picture the icon shows, in all the sizes there are.
    void setPicture(const QIcon& icon);

    // Made at the first call, without showing it.
    QSystemTrayIcon* systemTrayIcon();

    // Tests decide whether a tray is there; std::nullopt asks the desktop again.
    static void setTrayPresenceForTests(std::optional<bool> present);
    // Tests decide whether the tray opens menus itself; an empty probe asks the desktop again.
    static void setHostMenusProbe(std::function<bool()> probe);

signals:
    // A message went to the tray.
    void messageShown(const QString& title, const QString& text);

private:
    void handMenuToHost();
    const QIcon& picture();

    std::function<QIcon()> m_pictureSource;
    std::optional<QIcon> m_picture;
    QString m_toolTip;
    QSystemTrayIcon* m_icon = nullptr;
    TrayHost* m_host = nullptr;
    QMenu* m_menu = nullptr;
    bool m_showing = false; // shown, or to be shown after the first frame
    std::optional<std::pair<QString, QString>> m_waitingMessage; // title and text
    bool m_statusNotifierHost = false;                           // known once shown
    TrayClicks m_clicks;
    QElapsedTimer m_clock;
};
