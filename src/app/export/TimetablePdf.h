#pragma once

class QFont;
class QIODevice;
struct Timetable;

// The timetable as one printable A4 page, landscape: the five days across with their names, the
// lessons the window shows down the left with their bell times where set, and with two weeks both
// weeks one under the other ("A hét", "B hét"). In face's family, black on white with light rules;
// the text stays text (selectable, its font embedded). A cell's text wraps within the cell and is
// cut with "…" only where it cannot fit.
void writeTimetablePdf(QIODevice& device, const Timetable& timetable, const QFont& face);
