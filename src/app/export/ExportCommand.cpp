/*
 * Runs the export command: the save dialog and the overwrite question choose a path and a write
 * intent, and a calendar also asks for the school year's end. exportContents() then builds the
 * file's bytes in memory, and writeExportFile() puts them on disk in one write. All bytes are made
 * before anything is written, so a failure while making them leaves the path untouched. Failures
 * reach the caller as KvaltorError.
 */
#include "app/export/ExportCommand.h"

#include "app/FormFonts.h"
#include "app/Timetable.h"
#include "app/export/CalendarExport.h"
#include "app/export/CalendarFile.h"
#include "app/export/OverwriteQuestion.h"
#include "app/export/SchoolYearEndDialog.h"
#include "app/export/TimetablePdf.h"
#include "app/export/WindowPicture.h"
#include "platform/Clock.h"
#include "platform/FilePaths.h"
#include "platform/text/AtomicWrite.h"
#include "platform/text/KvaltorError.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QImage>
#include <QStandardPaths>
#include <QTimeZone>

#include <optional>

namespace {

// The window's face where it is an outline font; a bitmap face (the classic "MS Sans Serif") can
// neither be scaled to print nor embedded as text, so the next of the form's faces stands in.
QFont printFace(const QFont& windowFont) {
    // A scalable face is kept as it is. Otherwise the first of formFontFamilies() that is
    // installed and scalable replaces only the family, and size and weight stay.
    if (QFontDatabase::isSmoothlyScalable(windowFont.family()))
        return windowFont;
    QFont face = windowFont;
    for (const QString& family : formFontFamilies()) {
        if (QFontDatabase::families().contains(family, Qt::CaseInsensitive) &&
            QFontDatabase::isSmoothlyScalable(family)) {
            face.setFamily(family);
            return face;
        }
    }
    // When none of them is installed, the whole list is handed to Qt, and its font matching
    // chooses.
    face.setFamilies(formFontFamilies());
    return face;
}

struct ChosenTarget {
    ExportTarget target;
    WriteIntent intent = WriteIntent::Create;
};

// The save dialog; the type that is selected also gives a name typed without an extension its
// own before the overwrite question is asked. The question is the program's own, as it names
// what really stands at the path; "No" or a refusal brings the dialog back.
std::optional<ChosenTarget> askTarget(QWidget* window, bool withCalendar) {
    QFileDialog dialog(window, QStringLiteral("Exportálás"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog's own confirmation is off because askOverwrite() asks instead, after a missing
    // extension has been added.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = ExportChoice::filters(withCalendar);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.front());
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The default suffix follows each filter change. target() is given a dummy name "x" without an
    // extension, and the extension it adds (for example "png" for the PNG filter) becomes the
    // dialog's default.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            const ExportTarget selected = ExportChoice::target(QStringLiteral("x"), filter);
            dialog.setDefaultSuffix(QFileInfo(selected.path).suffix());
        });
    const QString suggested = ExportChoice::suggestedPath(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
    dialog.setDirectory(QFileInfo(suggested).absolutePath());
    dialog.selectFile(suggested);
    // Repeats until the overwrite question yields an intent or the dialog is cancelled. After a
    // refusal the dialog reopens with the completed name selected.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const ExportTarget target =
            ExportChoice::target(dialog.selectedFiles().front(), dialog.selectedNameFilter());
        if (const std::optional<WriteIntent> intent = askOverwrite(&dialog, target.path))
            return ChosenTarget{target, *intent};
        dialog.selectFile(target.path);
    }
}

} // namespace

QByteArray exportContents(ExportFormat format, QWidget* window, const Timetable& timetable,
                          const QDate& today, const QDate& until) {
    switch (format) {
    case ExportFormat::Calendar:
        return exportCalendar(timetableFileToWrite(), timetable, today, until,
                              lessonZone(QTimeZone::systemTimeZone()), exportStamp());
    case ExportFormat::Png: {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A failed PNG encoding throws instead of returning empty bytes, so no empty file gets
        // written.
        if (!windowPicture(window).save(&buffer, "PNG"))
            throw KvaltorError(QStringLiteral("A kép nem készült el."));
        return bytes;
    }
    case ExportFormat::Pdf:
        break;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeTimetablePdf(buffer, timetable, printFace(window->font()));
    return bytes;
}

QDateTime exportStamp() {
    return QDateTime::currentDateTimeUtc();
}

void writeExportFile(const QString& path, const QByteArray& contents, WriteIntent intent) {
    QString why;
    if (!writeFileAtomically(path, contents, &why, intent))
        throw KvaltorError(writeFailure(path, why));
}

void exportTimetable(QWidget* window, const Timetable& timetable,
                     const std::function<void()>& timetableFileChanged) {
    const bool withCalendar = !timetable.bells.isEmpty();
    const std::optional<ChosenTarget> chosen = askTarget(window, withCalendar);
    if (!chosen)
        return;
    const ExportTarget* target = &chosen->target;
    const QDate today = Clock::now().date();
    QDate until;
    if (target->format == ExportFormat::Calendar) {
        // The calendar filter is listed only with bell times, but a typed ".ics" name selects the
        // calendar whatever the filter. So this case can occur.
        if (!withCalendar)
            throw KvaltorError(QStringLiteral(
                "Naptár csak csengetési renddel készülhet: előbb add meg a csengetési rendet"));
        const std::optional<QDate> answer = askSchoolYearEnd(window, today);
        if (!answer)
            return;
        until = *answer;
    }
    const QByteArray contents = exportContents(target->format, window, timetable, today, until);
    // The callback runs before the .ics file is written. exportContents() has already stored the
    // calendar's record in the timetable file, so that change is reported even if the write below
    // throws.
    if (target->format == ExportFormat::Calendar && timetableFileChanged)
        timetableFileChanged();
    writeExportFile(target->path, contents, chosen->intent);
}
