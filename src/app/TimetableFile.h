#pragma once

#include "platform/FilePaths.h"
#include "platform/IniFile.h"

class TForm1;

// Fills the 40 cells and selects the saved skin ("Alu" without one).
void loadTimetable(const TIniFile& file, TForm1& form);
// Writes the 40 cells and the skin in force to the timetable file beside the executable;
// throws EIniFileException when the file cannot be written, leaving the old one untouched.
void saveTimetable(TForm1& form);
