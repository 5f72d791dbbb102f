#pragma once

#include <QByteArray>

class QDate;
class QDateTime;
class QString;
class QTimeZone;
struct Timetable;

// The calendar of an export made today, kept updatable: the identity, first day, SEQUENCE and
// lessons of the export go into the timetable file at timetablePath at once (only the [Naptar]
// keys; the rest of the file stays as it is there, the timetable itself is written by the next
// save as always), so that a crash after the export cannot lose them. Throws KvaltorError, in
// Hungarian, and makes no calendar when the file cannot keep them.
QByteArray exportCalendar(const QString& timetablePath, const Timetable& timetable,
                          const QDate& today, const QDate& until, const QTimeZone& zone,
                          const QDateTime& stamp);
