#pragma once

#include <functional>

class QAction;
class QMenu;
class QWidget;
struct Timetable;

// Adds "Exportálás…" to the window menu. current gives the timetable as the window shows it; the
// item's tooltip says why there is no calendar while it has no bell times.
QAction* addExportItem(QMenu* menu, QWidget* window, std::function<Timetable()> current);
