#include "desktop/TrayHost.h"

// The notification area belongs to the shell and is there whenever a desktop is: nothing to
// watch, and Qt handles the right button itself.
struct TrayHost::Watch {};

TrayHost::TrayHost(QObject* parent) : QObject(parent) {}

TrayHost::~TrayHost() = default;

bool TrayHost::showsMenusItself() {
    return false;
}

void TrayHost::changed() {
    if (OnChange)
        OnChange();
}
