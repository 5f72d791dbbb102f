#pragma once

#include "app/CalendarRecord.h"

#include <QByteArray>

#include <set>

class QDate;
class QDateTime;
class QString;
class QTimeZone;

// The timetable as an iCalendar file (RFC 5545) for a phone's or a desktop's calendar: one weekly
// event per lesson that has both a text and a bell time, from the first such school day on or after
// the record's first day to the last on or before until, in the given zone (its rules written into
// the file). With two weeks each set repeats every other week from a week of its own. record is
// this export's (CalendarRecord::next()): the UIDs are built from its identity, the same cell gets
// the same UID on every export and SEQUENCE counts the exports, so that importing again updates the
// events instead of doubling them; a lesson of record.lessons that is not exported now is sent as
// cancelled, so that it leaves the calendar. stamp is when the file is made (DTSTAMP, in UTC).
QByteArray calendarFile(const Timetable& timetable, const CalendarRecord& record,
                        const QDate& until, const QTimeZone& zone, const QDateTime& stamp);

// The lessons calendarFile() makes events of.
std::set<LessonCell> calendarLessons(const Timetable& timetable, const QDate& firstDay,
                                     const QDate& until);

// The zone the lessons' wall-clock times are in: the system's where it names a place; where it
// names none (no zone, UTC, GMT, an Etc/ zone or a bare offset, as containers, WSL and some Wine
// prefixes have), Budapest's, since a lesson at 8:00 is at 8:00 on the school's clock.
QTimeZone lessonZone(const QTimeZone& system);

// Pieces of the format, for the writer and its tests.
namespace Ical {
// A TEXT value with backslash, semicolon, comma and line breaks escaped.
QString escapedText(const QString& text);
// One content line, folded into lines of at most 75 octets (a UTF-8 sequence is never split), each
// ended by CRLF.
QByteArray foldedLine(const QString& line);
} // namespace Ical
