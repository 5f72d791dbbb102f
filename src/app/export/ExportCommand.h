#pragma once

#include "app/export/ExportChoice.h"
#include "platform/text/AtomicWrite.h"

#include <QByteArray>

#include <functional>

class QDate;
class QDateTime;
class QWidget;
struct Timetable;

// "Exportálás…": asks where to and in which format (the platform's own save dialog where it has
// one, then the program's overwrite question, see OverwriteQuestion.h), for a calendar also until
// when, then writes the file whole or not at all by the program's write rule. Cancelling any
// question writes nothing. Throws KvaltorError when the file cannot be written, saying why in
// Hungarian; an existing file of that name is then left as it was. A calendar keeps its identity in
// the timetable file at once (see exportCalendar()); timetableFileChanged is called after that.
void exportTimetable(QWidget* window, const Timetable& timetable,
                     const std::function<void()>& timetableFileChanged = {});

// The bytes of the file in the format: window is pictured for a PNG and gives the PDF its face;
// the calendar runs from today (or the first day of its earlier exports) until the date given,
// and its record goes into the timetable file.
QByteArray exportContents(ExportFormat format, QWidget* window, const Timetable& timetable,
                          const QDate& today, const QDate& until);

// When the file is made, for its DTSTAMP: read in UTC at once, since on Windows the C library's
// conversion from the local clock follows a TZ variable it cannot parse.
QDateTime exportStamp();

// Makes or replaces the file at path by contents all at once; throws KvaltorError naming the path
// and the reason when it cannot.
void writeExportFile(const QString& path, const QByteArray& contents,
                     WriteIntent intent = WriteIntent::Replace);
