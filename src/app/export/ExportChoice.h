#pragma once

#include <QString>
#include <QStringList>

class QDate;

// What the save dialog's answer means: which file, in which format.
enum class ExportFormat { Pdf, Png, Calendar };

struct ExportTarget {
    QString path;
    ExportFormat format = ExportFormat::Pdf;
};

namespace ExportChoice {

// The dialog's type list; the calendar only where there are bell times to put in it.
QStringList filters(bool withCalendar);

// The format follows the name's own extension (".pdf", ".png", ".ics", in any case), whichever
// type is selected; a name without an extension gets the selected type's, added to it. A name with
// another extension is kept as typed and gets the selected type.
ExportTarget target(const QString& fileName, const QString& selectedFilter);

// The name the save dialog offers, a whole path in a folder that exists: "Órarend.pdf" in the
// documents folder, or in the home folder where there is no documents folder (an account made
// without one, an empty setting).
QString suggestedPath(const QString& documents, const QString& home);

// The end of the school year offered for the calendar: the coming 15 June (today's when it is
// 15 June).
QDate comingSchoolYearEnd(const QDate& today);

} // namespace ExportChoice
