#pragma once

#include <functional>

class QWidget;

// Runs `then` once `window` has painted for the first time and that frame is on its way to the
// screen: the place for what the first frame need not wait for. A window the window manager keeps
// from the screen (one it starts minimised) paints nothing; `then` runs a second after this call
// all the same. Nothing runs if the window goes first.
void afterFirstPaint(QWidget* window, std::function<void()> then);

// Tests that need not wait the second set the fallback's delay in milliseconds; an empty function
// gives the second back.
void setFirstPaintFallback(std::function<int()> delayMs);
