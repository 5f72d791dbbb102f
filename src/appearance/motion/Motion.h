#pragma once

#include <functional>

// The skin engine's animations: how long each lasts, and whether the window system can show
// window opacity at all (tests replace that answer). Every animation runs on Qt's animation
// timer, as a QVariantAnimation, so the program handles its events while one plays; tests let
// time pass with QTest::qWait. The only clock tests set is platform/Clock's date and time: what
// the program shows, not how long a fade lasts.
namespace Motion {

inline constexpr int formShowMs = 50;
inline constexpr int formHideMs = 50;
inline constexpr int dialogHideMs = 100;
inline constexpr int skinChangeMs = 100;

// Whether window opacity and translucent windows show as such: a compositing manager runs.
bool compositing();
// An empty probe asks the window system again.
void setCompositingProbe(std::function<bool()> probe);

} // namespace Motion
