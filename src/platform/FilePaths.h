#pragma once

#include <QString>

// The path with its extension replaced: the last '.', '/', '\\' or ':' decides; when it is a dot,
// it and what follows are replaced, otherwise the extension is appended ("plan" -> "plan.ini").
QString changeFileExt(const QString& path, const QString& extension);

// The timetable file beside the running executable.
QString timetableFilePath();
