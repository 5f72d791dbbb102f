#pragma once

#include "platform/FilePaths.h"
#include "platform/IniFile.h"

class TForm1;

// Fills the 40 cells and selects the saved skin ("Alu" without one). A file too large or in an
// encoding we cannot read leaves the cells empty and the skin "Alu", then throws KvaltorError
// saying so.
void loadTimetable(const TIniFile& file, TForm1& form);
// Writes the 40 cells and the skin in force to the timetable file beside the executable;
// throws EIniFileException when the file cannot be written, leaving the old one untouched, and
// KvaltorError without touching a file too large or in an encoding we cannot read.
void saveTimetable(TForm1& form);
