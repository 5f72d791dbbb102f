#pragma once

class QWindow;

// What the window system's compositing manager allows. Window opacity and translucent windows
// only show as such while one runs; without one they would show opaque (or black).
namespace Compositing {

// Whether a compositing manager runs now on the screen of the application. Asked afresh on
// every call, so that a manager started or stopped while the program runs is noticed.
bool isActive();

// Puts lower directly below upper (below the window manager's frame around it, if any) in the
// stacking order. Both must have been created.
void stackBelow(QWindow* lower, QWindow* upper);

// Gives a window that only decorates another one the role "decoration", so that tools which look
// the program's windows up (tests, window rules) can tell it from the real one. Its class stays
// the program's: desktops group a program's windows by class, and one window of another class
// gives the whole group that class's name.
void markAsDecoration(QWindow* window);

} // namespace Compositing
