#include "desktop/Foreground.h"

#include <QWidget>

// The window manager decides; Qt asks it through _NET_ACTIVE_WINDOW with the user's last time.
void takeForeground(QWidget* window) {
    window->raise();
    window->activateWindow();
}
