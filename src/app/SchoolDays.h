#pragma once

#include <array>

// The five school days, Monday to Friday: everything the window, the timetable file and the
// clock need to know of a day column, in one place.
struct SchoolDay {
    int dayOfWeek;          // 1 = Sunday, 2 = Monday … 7 = Saturday
    const char* panelName;  // the day column
    const char* labelName;  // its heading
    const char* cellPrefix; // cells are <prefix>1 … <prefix>8
    // The cells' skin section. The original window lent its cells the skins' sections for the
    // tabs of a page control: "TABLEFT" to Monday … Wednesday, "TABRIGHT" to Thursday and Friday.
    // The built-in skins draw the two alike; a skin made for the program may set the last two
    // days of the week apart, so the split is kept as skins know it.
    const char* cellSection;
    const char* iniSection;  // the timetable file's section, without accents
    const char* keyPrefix;   // keys are <prefix>1 … <prefix>8 (and <prefix>0, <prefix>9)
    const char* iniSectionB; // the B week's cells, with the same keys
};

inline constexpr int SchoolDayCount = 5;
inline constexpr int LessonsPerDay = 8;

inline constexpr std::array<SchoolDay, SchoolDayCount> SchoolDays = {{
    {2, "HPanel", "HLabel", "H", "TABLEFT", "Hetfo", "H", "Hetfo_B"},
    {3, "KPanel", "KLabel", "K", "TABLEFT", "Kedd", "K", "Kedd_B"},
    {4, "SzPanel", "SzLabel", "Sz", "TABLEFT", "Szerda", "SZ", "Szerda_B"},
    {5, "CSPanel", "CsLabel", "Cs", "TABRIGHT", "Csutortok", "CS", "Csutortok_B"},
    {6, "PPanel", "PLabel", "P", "TABRIGHT", "Pentek", "P", "Pentek_B"},
}};

// The index (0 = Monday) of the school day with the given day-of-week number, or -1 for Saturday
// and Sunday.
constexpr int schoolDayIndex(int dayOfWeek) {
    for (int i = 0; i < SchoolDayCount; ++i) {
        if (SchoolDays[i].dayOfWeek == dayOfWeek)
            return i;
    }
    return -1;
}
