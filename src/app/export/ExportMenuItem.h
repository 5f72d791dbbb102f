#pragma once

#include <functional>

class QAction;
class QMenu;
class QWidget;
struct Timetable;

// Adds "Exportálás…" to the window menu. current gives the timetable as the window shows it; the
// item's tooltip says why there is no calendar while it has no bell times. timetableFileChanged is
// called when a calendar's export has written its record into the timetable file.
QAction* addExportItem(QMenu* menu, QWidget* window, std::function<Timetable()> current,
                       std::function<void()> timetableFileChanged = {});
