#pragma once

#include "desktop/TrayIcon.h"

// Decides for a test whether a tray holds the icon; the desktop decides again when this goes.
class ScriptedTray final {
public:
    explicit ScriptedTray(bool present) { TrayIcon::setTrayPresenceForTests(present); }
    ~ScriptedTray() { TrayIcon::setTrayPresenceForTests(std::nullopt); }
    ScriptedTray(const ScriptedTray&) = delete;
    ScriptedTray& operator=(const ScriptedTray&) = delete;
};
