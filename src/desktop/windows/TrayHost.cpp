#include "desktop/TrayHost.h"

#include <QSystemTrayIcon>

// The notification area belongs to the shell and is there whenever a desktop is: nothing to
// watch, and Qt handles the right button itself.
struct TrayHost::Watch {};

TrayHost::TrayHost(QObject* parent) : QObject(parent) {}

TrayHost::~TrayHost() = default;

bool TrayHost::showsMenusItself() {
    return false;
}

bool TrayHost::isLikelyThere() {
    // The taskbar's notification area: Qt answers without asking anyone.
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayHost::changed() {
    if (OnChange)
        OnChange();
}
