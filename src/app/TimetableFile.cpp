#include "app/TimetableFile.h"

#include "app/SchoolDays.h"
#include "app/TForm1.h"
#include "appearance/TsEdit.h"
#include "appearance/TsSkinManager.h"

namespace {
const QString skinSection = QStringLiteral("SkinName");
const QString skinKey = QStringLiteral("Skin");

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
}

void saveTimetable(TForm1& form) {
    TIniFile file(timetableFileToWrite());
    forEachCell(form, [&](const QString& section, const QString& key, TsEdit& cell) {
        file.WriteString(section, key, cell.wholeText());
    });
    file.WriteString(skinSection, skinKey, form.sSkinManager1->SkinName());
    file.UpdateFile();
}
