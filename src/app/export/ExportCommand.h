#pragma once

#include "app/export/ExportChoice.h"
#include "platform/text/AtomicWrite.h"

#include <QByteArray>

class QDate;
class QWidget;
struct Timetable;

// "Exportálás…": asks where to and in which format (the platform's own save dialog where it has
// one, then the program's overwrite question, see OverwriteQuestion.h), for a calendar also until
// when, then writes the file whole or not at all by the program's write rule. Cancelling any
// question writes nothing. Throws KvaltorError when the file cannot be written, saying why in
// Hungarian; an existing file of that name is then left as it was.
void exportTimetable(QWidget* window, const Timetable& timetable);

// The bytes of the file in the format: window is pictured for a PNG and gives the PDF its face;
// the calendar runs from today until the date given.
QByteArray exportContents(ExportFormat format, QWidget* window, const Timetable& timetable,
                          const QDate& today, const QDate& until);

// Makes or replaces the file at path by contents all at once; throws KvaltorError naming the path
// and the reason when it cannot.
void writeExportFile(const QString& path, const QByteArray& contents,
                     WriteIntent intent = WriteIntent::Replace);
