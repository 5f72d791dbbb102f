#pragma once

#include <QImage>

class QPainter;
class QRect;
class Skin;

// The soft drop shadow around a skinned window, as nine slices with corners `width` pixels wide,
// the centre lying under the window: the skin's own image where it has one, else ours.
struct ShadowSlices {
    QImage image;
    int width = 0;
};
ShadowSlices shadowSlicesFor(const Skin* skin);

// Our own shadow: soft, darkest at the window's edge, gone at `width` pixels out.
QImage builtInShadowSlices(int width);
inline constexpr int builtInShadowWidth = 14;

// Fills `rect` (the window grown by the slices' width on every side) with the shadow; the part
// under the window is left clear.
void paintShadow(QPainter& painter, const QRect& rect, const ShadowSlices& slices);
