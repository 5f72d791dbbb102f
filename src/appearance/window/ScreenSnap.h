#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window moved to topLeft ends up when its outer edges, a shadow of shadowWidth pixels
// included, come closer than snapBuffer pixels to an edge of the work area: right, bottom, left,
// top in that order, each test on what the previous ones left, so the left edge wins over the
// right and the top over the bottom.
QPoint snapToWorkArea(QPoint topLeft, QSize size, const QRect& workArea, int shadowWidth,
                      int snapBuffer = 10);
