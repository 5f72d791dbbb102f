/*
 * Maps the save dialog's answers to an export format through one table of formats, each with its
 * file suffix and the dialog's filter text. filters() and target() walk that table in the same
 * order, so its first entry, PDF, heads the dialog's list and is the fallback when no filter text
 * matches. It also picks the offered path and the offered end of the school year.
 */
#include "app/export/ExportChoice.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

struct FormatEntry {
    ExportFormat format;
    const char* suffix;
    QString filter;
};

const std::array<FormatEntry, 3>& formatTable() {
    static const std::array<FormatEntry, 3> table = {{
        {ExportFormat::Pdf, "pdf", QStringLiteral("PDF dokumentum (*.pdf)")},
        {ExportFormat::Png, "png", QStringLiteral("PNG kép (*.png)")},
        {ExportFormat::Calendar, "ics", QStringLiteral("Naptár (*.ics)")},
    }};
    return table;
}

} // namespace

namespace ExportChoice {

QStringList filters(bool withCalendar) {
    QStringList list;
    for (const FormatEntry& entry : formatTable()) {
        if (entry.format != ExportFormat::Calendar || withCalendar)
            list << entry.filter;
    }
    return list;
}

// A known suffix decides before the selected filter is looked at: "Órarend.PNG" with the PDF
// filter selected gives a PNG at exactly that path.
ExportTarget target(const QString& fileName, const QString& selectedFilter) {
    const QString suffix = QFileInfo(fileName).suffix();
    for (const FormatEntry& entry : formatTable()) {
        if (suffix.compare(QLatin1String(entry.suffix), Qt::CaseInsensitive) == 0)
            return {fileName, entry.format};
    }
    const FormatEntry* selected = &formatTable().front();
    for (const FormatEntry& entry : formatTable()) {
        if (entry.filter == selectedFilter)
            selected = &entry;
    }
    if (!suffix.isEmpty())
        return {fileName, selected->format};
    // "Órarend." has an empty suffix too: no second dot.
    const QString base = fileName.endsWith(u'.') ? fileName : fileName + u'.';
    return {base + QLatin1String(selected->suffix), selected->format};
}

QString suggestedPath(const QString& documents, const QString& home) {
    const QString folder = !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : home;
    return QDir(QFileInfo(folder).absoluteFilePath()).filePath(QStringLiteral("Órarend.pdf"));
}

// Whole dates are compared, so 15 June 2024 gives that same day, and 16 June 2024 gives 15 June
// 2025.
QDate comingSchoolYearEnd(const QDate& today) {
    const QDate thisYear(today.year(), 6, 15);
    return today <= thisYear ? thisYear : QDate(today.year() + 1, 6, 15);
}

} // namespace ExportChoice
