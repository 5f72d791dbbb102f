#pragma once

class QWidget;

// Brings a shown window to the front and gives it the keyboard, even while another program's
// window is in front: a question that must be answered (the end of the session, the tray's menu
// while the form is hidden, Alt+F4) is no use while only the mouse can reach it.
void takeForeground(QWidget* window);
