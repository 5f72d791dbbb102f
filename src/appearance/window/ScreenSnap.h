#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window moved to topLeft ends up when its frame comes closer than snapBuffer pixels to an
// edge of the work area: right, bottom, left, top in that order, each test on what the previous
// ones left, so the left edge wins over the right and the top over the bottom. The frame goes
// flush with the edge; a shadow around it may fall outside the work area, as under every
// compositing window manager.
QPoint snapToWorkArea(QPoint topLeft, QSize size, const QRect& workArea, int snapBuffer = 10);

// Where window, moved to topLeft, ends up: snapped as above onto the work area of the screen it
// moves onto (the one under its centre there, or its own screen).
QPoint snapToScreen(const QWidget& window, QPoint topLeft, int snapBuffer);
