#include "app/TimetableFile.h"

#include "app/SchoolDays.h"
#include "app/TForm1.h"
#include "appearance/TsSkinManager.h"
#include "appearance/style/TsEdit.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString skinSection = QStringLiteral("SkinName");
const QString skinKey = QStringLiteral("Skin");

// Why a file that is there cannot be ours, worded for the user; empty for a file we can use. A
// file that cannot be opened at all counts as missing, as it did for the profile functions.
QString whyNotOurs(const TIniFile& file) {
    switch (file.unreadable()) {
    case TIniFile::Unreadable::TooLarge:
        return QStringLiteral("nagyobb %1 MiB-nál").arg(TIniFile::MaxFileSize / (1024 * 1024));
    case TIniFile::Unreadable::UnknownEncoding:
        return QStringLiteral("ismeretlen kódolású (például UTF-32)");
    case TIniFile::Unreadable::No:
    case TIniFile::Unreadable::NotAFile:
    case TIniFile::Unreadable::StrangersLink:
    case TIniFile::Unreadable::Other:
        break;
    }
    return {};
}

// What the start tells beyond that: a path that is no file of ours to read. A save there fails
// with the usual "Unable to write to …", as the file is never replaced.
QString whyNotRead(const TIniFile& file) {
    switch (file.unreadable()) {
    case TIniFile::Unreadable::NotAFile:
        return QStringLiteral("nem közönséges fájl (hanem mappa, eszköz vagy csővezeték)");
    case TIniFile::Unreadable::StrangersLink:
        return QStringLiteral("egy másik felhasználó szimbolikus linkje egy közös, mindenki által "
                              "írható mappában");
    default:
        return whyNotOurs(file);
    }
}

QString shownPath(const TIniFile& file) {
    return QDir::toNativeSeparators(QFileInfo(file.FileName()).absoluteFilePath());
}

template <typename Visit> void forEachCell(TForm1& form, Visit visit) {
    for (int day = 0; day < TForm1::DayCount; ++day) {
        for (int lesson = 0; lesson < TForm1::LessonCount; ++lesson) {
            visit(QString::fromLatin1(SchoolDays[day].iniSection),
                  QString::fromLatin1(SchoolDays[day].keyPrefix) + QString::number(lesson + 1),
                  *form.cells()[day * TForm1::LessonCount + lesson]);
        }
    }
}
} // namespace

void loadTimetable(const TIniFile& file, TForm1& form) {
    forEachCell(form, [&](const QString& section, const QString& key, TsEdit& cell) {
        cell.setWholeText(file.ReadString(section, key, QString()));
        cell.setCursorPosition(0); // a long text shows its beginning, not its end
    });
    form.sSkinManager1->setSkinName(file.ReadString(skinSection, skinKey, QStringLiteral("Alu")));
    if (const QString why = whyNotRead(file); !why.isEmpty())
        throw KvaltorError(QStringLiteral("Az órarendfájl (%1) %2, ezért a program nem olvassa be, "
                                          "és nem is ír bele: az órarend üresen indul")
                               .arg(shownPath(file), why));
}

void saveTimetable(TForm1& form) {
    TIniFile file(timetableFileToWrite());
    if (const QString why = whyNotOurs(file); !why.isEmpty())
        throw KvaltorError(QStringLiteral("Az órarendfájl (%1) %2, ezért a program nem ír bele: "
                                          "az órarend nincs elmentve")
                               .arg(shownPath(file), why));
    forEachCell(form, [&](const QString& section, const QString& key, TsEdit& cell) {
        file.WriteString(section, key, cell.wholeText());
    });
    file.WriteString(skinSection, skinKey, form.sSkinManager1->SkinName());
    file.UpdateFile();
}
