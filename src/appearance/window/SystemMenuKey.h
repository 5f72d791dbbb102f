#pragma once

#include <functional>

class QWidget;

// Calls open when the window system's own key for a window's system menu is pressed in window,
// where that key does not reach the program as an ordinary key press: on Windows Alt+Space goes
// to the system menu, which a frameless window does not have. Elsewhere the program's shortcut
// gets the key and this does nothing.
void onSystemMenuKey(QWidget* window, std::function<void()> open);
