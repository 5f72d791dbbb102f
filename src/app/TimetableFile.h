#pragma once

#include "app/Timetable.h"
#include "platform/IniFile.h"

#include <QStringList>

// The timetable as the file held it, and what of the file could not be used: one Hungarian
// sentence a value, naming its section and key.
struct LoadedTimetable {
    Timetable timetable;
    QStringList problems;
};

// Reads the timetable; a missing file or key reads as empty ("Alu" for the skin). A damaged
// value of the school-day settings is left out with a sentence in `problems`, the rest is used. A
// file too large or in an encoding we cannot read throws KvaltorError saying so (the timetable is
// then the empty one).
LoadedTimetable loadTimetable(const TIniFile& file);

// Writes the timetable into the file: the 40 cells of lessons 1 … 8 of the A week and the skin
// where the file lacks them, as every version did; every other key only where `now` differs from
// `asLoaded`, so a file whose new settings nobody touched keeps them byte for byte (damaged ones
// included), and one that never had them gets none. Another program may have written the file
// since the load: a cell or skin the user did not change keeps what the file holds now; one
// changed in both places gets the user's text, and its "[section] key" is returned. Throws
// EIniFileException when the file cannot be written, leaving the old one untouched, and
// KvaltorError without touching a file too large or in an encoding we cannot read.
QStringList saveTimetable(TIniFile& file, const Timetable& asLoaded, const Timetable& now);
// The same into the timetable file of this program and user (timetableFileToWrite()).
QStringList saveTimetable(const Timetable& asLoaded, const Timetable& now);

// The sentence telling the user that the save overwrote these keys' other edits; empty for none.
QString overwrittenNote(const QStringList& keys);
