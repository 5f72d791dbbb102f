#pragma once

#include <QKeySequence>
#include <QList>

class QMenu;
class QWidget;

// The keys that open the program's command menu at the focused cell. The Menu key and Shift+F10
// stay with the cell's own edit menu, as in every program's text fields, so a keyboard user still
// reaches both menus.
QList<QKeySequence> commandMenuKeys();

// Makes the command menu open from those keys while window is active, below the widget holding
// the focus (the window's client area where no child has it), with its first usable command
// chosen, so Enter alone runs it; and makes Shift+F10 open the focused widget's own menu where
// the platform leaves that key alone. Call once the window's children are in place.
void installMenuKeys(QWidget* window, QWidget* clientArea, QMenu* menu);
