#include "appearance/window/ScreenSnap.h"

#include <cstdlib>

QPoint snapToWorkArea(QPoint topLeft, QSize size, const QRect& workArea, int shadowWidth,
                      int snapBuffer) {
    int x = topLeft.x();
    int y = topLeft.y();
    const int t = shadowWidth;
    // QRect's right() and bottom() are the last pixel inside; the edges are one further.
    const int right = workArea.left() + workArea.width();
    const int bottom = workArea.top() + workArea.height();
    if (std::abs(x + size.width() + t - right) < snapBuffer)
        x = right - size.width() - t;
    if (std::abs(y + size.height() + t - bottom) < snapBuffer)
        y = bottom - size.height() - t;
    if (std::abs(x - t - workArea.left()) < snapBuffer)
        x = workArea.left() + t;
    if (std::abs(y - t - workArea.top()) < snapBuffer)
        y = workArea.top() + t;
    return {x, y};
}
