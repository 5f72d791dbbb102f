#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QDialog;
class QWidget;

// Where a dialog of the given outer size stands centred over `over` (the window it belongs to, or
// the screen's free area while that window is hidden), kept inside the screen's free area as far
// as it fits.
QPoint centredPlace(QSize dialog, const QRect& over, const QRect& screen);

// Centres dialog over window, or over the screen while window is hidden or missing; called as the
// dialog shows, before it is mapped. A dialog that settles its size in its own show event (a
// message box does) is centred again for that size before the window manager sees it.
void centreDialog(QDialog& dialog, const QWidget* window);
