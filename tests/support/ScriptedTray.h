#pragma once

#include "desktop/TrayIcon.h"
#include "support/ReplacedSeam.h"

// Decides for a test whether a tray holds the icon and whether it is a host that opens the icon's
// menu itself (StatusNotifierItem); the desktop decides again when this goes.
class ScriptedTray final {
public:
    explicit ScriptedTray(bool present, bool hostOpensMenus = false)
        : m_hostMenus(&TrayIcon::setHostMenusProbe, [hostOpensMenus] { return hostOpensMenus; }) {
        TrayIcon::setTrayPresenceForTests(present);
    }
    ~ScriptedTray() { TrayIcon::setTrayPresenceForTests(std::nullopt); }
    // The tray comes or goes while the test runs; the icon tells its owner as the desktop would.
    static void change(TrayIcon* icon, bool present) {
        TrayIcon::setTrayPresenceForTests(present);
        if (icon->OnTrayChanged)
            icon->OnTrayChanged();
    }
    ScriptedTray(const ScriptedTray&) = delete;
    ScriptedTray& operator=(const ScriptedTray&) = delete;

private:
    ReplacedSeam<bool> m_hostMenus;
};
