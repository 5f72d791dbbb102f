#pragma once

class QImage;
class QWidget;

// The window as it looks now, its skinned title bar and frame included, at twice the scale of the
// screen it is on: sharp on a phone. Only the window itself, without the desktop behind it or its
// shadow (a window of its own).
QImage windowPicture(QWidget* window);
