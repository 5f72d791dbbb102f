#include "desktop/WindowStates.h"

#include <QWidget>

void restoreFromMinimised(QWidget* window) {
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

// A window without a maximise box and with a fixed size gets no maximise item from Windows.
void offerNoMaximising(QWidget*) {}
