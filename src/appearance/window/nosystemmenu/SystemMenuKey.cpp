#include "appearance/window/SystemMenuKey.h"

// Alt+Space reaches the program's shortcut wherever the window manager leaves it to programs.
void onSystemMenuKey(QWidget*, std::function<void()>) {}
