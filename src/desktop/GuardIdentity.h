#pragma once

#include <QString>

// What the single-copy guard is named after for a timetable file: the same for every spelling of
// one file. path is absolute and clean, its folders resolved as far as they exist. On POSIX that
// spelling is already the file's (names differ by case there); on Windows, where case, short 8.3
// names, subst drives and links give one file many spellings, it is the nearest existing
// folder's identity on its volume and the rest of the path in one case.
QString guardIdentity(const QString& path);
