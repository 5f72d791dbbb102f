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
// dialog shows, before it is mapped. A dialog whose size settles only after that (a message box
// sizes itself in its own show event, a skin's frame changes its layout) is centred again for each
// size until it has been painted.
void centreDialog(QDialog& dialog, const QWidget* window);
