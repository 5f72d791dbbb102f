#pragma once

#include "platform/FormatSettings.h"

#include <QDateTime>
#include <QString>

// Day names by day-of-week number, 1 = Sunday … 7 = Saturday.
QString DayNames(int dayOfWeek);
// 1 = Sunday, 2 = Monday … 7 = Saturday, from the date alone.
int dayOfWeekNumber(const QDateTime& when);

// The pieces of the clock sentence: "Kvaltor -- Ma <date> <day> van.  A pontos idő: <time>".
inline const QString ClockPrefix = QStringLiteral("Kvaltor -- Ma ");
inline const QString ClockSeparator = QStringLiteral(" ");
inline const QString ClockMiddle = QStringLiteral(" van.  A pontos idő: ");

// The clock sentence as the title shows it now, in the regional settings' short date and long
// time. Each piece reads the clock on its own, so a tick right at midnight may mix two days; the
// next tick is whole again.
QString clockSentence(const FormatSettings& format);
