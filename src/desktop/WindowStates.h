#pragma once

class QWidget;

// What the window manager is told about a top-level window's state beyond what Qt tells it.

// Takes the window out of its minimised state, shown or hidden, so that its next showing is a
// normal one: a window that was minimised once and restored by the window manager would otherwise
// still ask to be mapped iconified when it is shown again after a hide.
void restoreFromMinimised(QWidget* window);

// The window has one size: the window manager offers no maximising and no full screen for it.
// Takes effect at the next mapping.
void offerNoMaximising(QWidget* window);
