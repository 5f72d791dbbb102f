#pragma once

#include "platform/FormatSettings.h"

#include <QDateTime>
#include <QString>

// Formats a date and time by a pattern in the Windows-style letters (d, m, y, h, s, AMPM, quoted
// text, '/' and ':' as the separators). Letters match in either case. m/mm mean minutes when the
// pattern letter before them, quoted text and other characters skipped, is an hour. Only an
// unquoted "AMPM" puts the hours on a 12-hour clock. Runs longer than the longest listed form are
// split greedily ("hhh" is "hh" then "h"), except that three or more y are one four-digit year. An
// unterminated quote makes the rest of the pattern text. An invalid date and time gives "".
QString formatDateTime(const QString& pattern, const QDateTime& when,
                       const FormatSettings& settings);
