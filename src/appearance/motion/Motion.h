#pragma once

#include <QtGlobal>
#include <functional>

// The skin engine's animations: how long each lasts, whether the window system can show window
// opacity at all, and the clock a transition that runs inside a call goes by. Tests replace the
// last two.
namespace Motion {

inline constexpr int formShowMs = 50;
inline constexpr int formHideMs = 50;
inline constexpr int dialogHideMs = 100;
inline constexpr int skinChangeMs = 100;
inline constexpr int frameMs = 16;

// Whether window opacity and translucent windows show as such: a compositing manager runs.
bool compositing();
// An empty probe asks the window system again.
void setCompositingProbe(std::function<bool()> probe);

// Milliseconds on a steady clock, and a wait of the given milliseconds in which the program
// handles nothing.
struct Clock {
    std::function<qint64()> now;
    std::function<void(int ms)> wait;
};
const Clock& clock();
// A clock with empty members restores real time.
void setClock(Clock replacement);

} // namespace Motion
