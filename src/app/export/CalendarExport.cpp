/*
 * Builds an export's calendar and stores the export's record in the timetable file before
 * returning it. The stored record is read and advanced for today, the calendar is built from it,
 * the lessons this export covers are merged in, and the record is written back and flushed.
 * Failing to read or update the file throws, so no calendar leaves without its record.
 */
#include "app/export/CalendarExport.h"

#include "app/CalendarRecord.h"
#include "app/export/CalendarFile.h"
#include "platform/IniFile.h"
#include "platform/text/KvaltorError.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The message names the timetable file by its absolute path with native separators.
KvaltorError notKept(const QString& timetablePath) {
    return KvaltorError(
        QStringLiteral("A naptár nem készült el, mert az azonosítóját nem sikerült beírni az "
                       "órarendfájlba (%1), és enélkül egy újabb exportálás nem frissítené a "
                       "naptárba már felvett órákat.")
            .arg(QDir::toNativeSeparators(QFileInfo(timetablePath).absoluteFilePath())));
}
} // namespace

QByteArray exportCalendar(const QString& timetablePath, const Timetable& timetable,
                          const QDate& today, const QDate& until, const QTimeZone& zone,
                          const QDateTime& stamp) {
    TIniFile file(timetablePath);
    // A file the program never writes into (see loadTimetable) cannot keep the record either.
    if (file.unreadable() != TIniFile::Unreadable::No &&
        file.unreadable() != TIniFile::Unreadable::Other)
        throw notKept(timetablePath);
    // Damaged values were named at the start; the export replaces them.
    QList<UnusableValue> unusable;
    CalendarRecord record = readCalendarRecord(file, unusable).next(today);
    const QByteArray calendar = calendarFile(timetable, record, until, zone, stamp);
    // Merging only adds cells, so lessons exported earlier stay in the record.
    record.lessons.merge(calendarLessons(timetable, record.firstDay, until));
    writeCalendarRecord(file, record);
    try {
        // A write failure becomes the same error, and the built calendar is dropped.
        file.UpdateFile();
    } catch (const EIniFileException&) {
        throw notKept(timetablePath);
    }
    return calendar;
}
