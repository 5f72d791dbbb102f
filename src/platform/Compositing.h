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

// Gives a window that only decorates another one a class name of its own, so that tools which
// look the program's windows up by class (tests, window rules) find the real window only.
void markAsDecoration(QWindow* window);

} // namespace Compositing
