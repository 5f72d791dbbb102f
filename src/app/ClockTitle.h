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
