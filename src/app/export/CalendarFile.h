#pragma once

#include <QByteArray>

class QDate;
class QDateTime;
class QString;
class QTimeZone;
struct Timetable;

// The timetable as an iCalendar file (RFC 5545) for a phone's or a desktop's calendar: one weekly
// event per lesson that has both a text and a bell time, from the first such school day on or after
// firstDay to the last on or before until, in the given zone (its rules written into the file).
// With two weeks each set repeats every other week from a week of its own. The same cell gets the
// same UID on every export, so that importing again updates the events instead of doubling them.
// stamp is when the file is made (DTSTAMP).
QByteArray calendarFile(const Timetable& timetable, const QDate& firstDay, const QDate& until,
                        const QTimeZone& zone, const QDateTime& stamp);

// Pieces of the format, for the writer and its tests.
namespace Ical {
// A TEXT value with backslash, semicolon, comma and line breaks escaped.
QString escapedText(const QString& text);
// One content line, folded into lines of at most 75 octets (a UTF-8 sequence is never split), each
// ended by CRLF.
QByteArray foldedLine(const QString& line);
} // namespace Ical
