#pragma once

class QMenu;
class TForm1;

// The window menu's school-day items, after "Indítás bejelentkezéskor": "Csengetési rend…" and,
// while the timetable has two weeks, "Másik hét" (also F6).
void addSchoolDayItems(QMenu* menu, TForm1& form);
