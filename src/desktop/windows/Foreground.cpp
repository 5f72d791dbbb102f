#include "desktop/Foreground.h"

#include <QWidget>
#include <windows.h>

// Windows lets a program take the foreground only in some moments (being asked to end the
// session, a click on its tray icon); otherwise SetForegroundWindow only flashes the taskbar
// button. Input attached to the foreground window's thread for the moment counts as the user's.
void takeForeground(QWidget* window) {
    window->raise();
    window->activateWindow();
    const auto id = reinterpret_cast<HWND>(window->winId());
    if (GetForegroundWindow() == id)
        return;
    if (SetForegroundWindow(id) && GetForegroundWindow() == id)
        return;
    const DWORD own = GetCurrentThreadId();
    const DWORD front = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
    if (front == 0 || front == own || !AttachThreadInput(own, front, TRUE))
        return;
    BringWindowToTop(id);
    SetForegroundWindow(id);
    SetFocus(id);
    AttachThreadInput(own, front, FALSE);
}
