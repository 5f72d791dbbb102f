#pragma once

#include <QString>

class QAction;
class QMenu;

// Adds the checkable item "Indítás bejelentkezéskor" to menu, marked when the session starts
// executable at login now. Choosing it switches that; a switch that fails shows the error box and
// the mark stays as it was.
QAction* addStartAtLoginItem(QMenu* menu, const QString& executable);
