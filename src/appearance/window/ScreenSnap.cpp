/*
 * snapToScreen picks the screen the window moves onto and hands its work area to snapToWorkArea,
 * which only computes with numbers and touches no widget.
 */
#include "appearance/window/ScreenSnap.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

QPoint snapToWorkArea(QPoint topLeft, QSize size, const QRect& workArea, int snapBuffer) {
    int x = topLeft.x();
    int y = topLeft.y();
    // QRect's right() and bottom() are the last pixel inside; the edges are one further.
    const int right = workArea.left() + workArea.width();
    const int bottom = workArea.top() + workArea.height();
    // With a work area of (0,0,1920,1040), a width of 800 and x at 1115, the right edge misses by
    // 5, which is under 10, so x becomes 1120.
    if (std::abs(x + size.width() - right) < snapBuffer)
        x = right - size.width();
    if (std::abs(y + size.height() - bottom) < snapBuffer)
        y = bottom - size.height();
    if (std::abs(x - workArea.left()) < snapBuffer)
        x = workArea.left();
    if (std::abs(y - workArea.top()) < snapBuffer)
        y = workArea.top();
    return {x, y};
}

QPoint snapToScreen(const QWidget& window, QPoint topLeft, int snapBuffer) {
    const QRect target(topLeft, window.size());
    // The screen under the centre of the target rect is used, then the window's own screen; with
    // neither, the point is left as it is.
    const QScreen* screen = QGuiApplication::screenAt(target.center());
    if (screen == nullptr)
        screen = window.screen();
    if (screen == nullptr)
        return topLeft;
    return snapToWorkArea(topLeft, window.size(), screen->availableGeometry(), snapBuffer);
}
