#include "app/TimetableFile.h"

#include "app/CalendarRecord.h"
#include "app/SchoolDays.h"
#include "platform/FilePaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString skinSection = QStringLiteral("SkinName");
const QString skinKey = QStringLiteral("Skin");
const QString bellSection = QStringLiteral("Csengetes");
const QString weekSection = QStringLiteral("Hetirend");
const QString twoWeeksKey = QStringLiteral("Kethetes");
const QString anchorKey = QStringLiteral("AHet");
const QString reminderSection = QStringLiteral("Jelzes");
const QString reminderKey = QStringLiteral("Perc");
constexpr int longestReminder = 15;
// A damaged value can be megabytes long; the sentence shows its beginning.
constexpr int shownValueLength = 40;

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
// with the usual "Nem sikerült írni: …" and the reason, as the file is never replaced.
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

QString section(int day, Week week) {
    const SchoolDay& schoolDay = SchoolDays[day];
    return QString::fromLatin1(week == Week::A ? schoolDay.iniSection : schoolDay.iniSectionB);
}

QString cellKey(int day, int lesson) {
    return QString::fromLatin1(SchoolDays[day].keyPrefix) + QString::number(lesson);
}

// The 40 cells every version of the program reads and writes.
bool isOriginalCell(Week week, int lesson) {
    return week == Week::A && lesson >= 1 && lesson <= LessonsPerDay;
}

QString ignored(const QString& sectionName, const QString& key, const QString& value,
                const QString& why) {
    QString shown = value;
    if (shown.size() > shownValueLength) {
        // Not between the halves of a surrogate pair.
        const bool split = shown[shownValueLength - 1].isHighSurrogate();
        shown = shown.first(shownValueLength - (split ? 1 : 0)) + QStringLiteral("…");
    }
    return QStringLiteral("A [%1] szakasz %2 kulcsának értéke („%3”) %4, ezért a program nem "
                          "veszi figyelembe.")
        .arg(sectionName, key, shown, why);
}

bool allAsciiDigits(QStringView text) {
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return !text.isEmpty();
}

// "YYYY-MM-DD" and nothing else.
QDate parseDate(const QString& text) {
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return {};
    const QStringView view(text);
    if (!allAsciiDigits(view.first(4)) || !allAsciiDigits(view.sliced(5, 2)) ||
        !allAsciiDigits(view.sliced(8, 2)))
        return {};
    return QDate(view.first(4).toInt(), view.sliced(5, 2).toInt(), view.sliced(8, 2).toInt());
}

// A lesson that starts before the one before it ends is refused by the bell dialog; edited by
// hand into the file, it is named and left out, one at a time, so a lesson left out is not held
// against the next one.
void leaveOutOverlaps(const std::array<QString, LessonNumberCount>& values, BellSchedule& bells,
                      QStringList& problems) {
    for (;;) {
        const std::vector<ScheduleProblem> found = scheduleProblems(bells);
        const auto overlap = std::find_if(found.begin(), found.end(), [](const auto& problem) {
            return problem.kind == ScheduleProblem::Kind::OverlapsPrevious;
        });
        if (overlap == found.end())
            return;
        const int lesson = overlap->lesson;
        int previous = lesson - 1;
        while (previous > FirstLessonNumber && !bells.lessons[previous])
            --previous;
        if (!bells.lessons[previous])
            return; // cannot be: an overlap has a lesson before it
        problems << ignored(bellSection, QString::number(lesson), values[lesson],
                            QStringLiteral("az előző óra (%1. óra, %2) vége előtt kezdődik")
                                .arg(previous)
                                .arg(formatLessonTime(*bells.lessons[previous])));
        bells.lessons[lesson].reset();
    }
}

void readBells(const TIniFile& file, Timetable& timetable, QStringList& problems) {
    std::array<QString, LessonNumberCount> values;
    for (int lesson = FirstLessonNumber; lesson <= LastLessonNumber; ++lesson) {
        const QString key = QString::number(lesson);
        if (!file.ValueExists(bellSection, key))
            continue;
        const QString value = file.ReadString(bellSection, key, QString());
        values[lesson] = value;
        if (value.isEmpty()) {
            // Lessons 0 and 9 are rows of their own: an empty time says the user took the row
            // away; for the others it is no time.
            if (lesson == FirstLessonNumber || lesson == LastLessonNumber)
                timetable.rowSwitchedOff[lesson] = true;
            continue;
        }
        if (const std::optional<LessonTime> time = parseLessonTime(value))
            timetable.bells.lessons[lesson] = *time;
        else
            problems << ignored(bellSection, key, value,
                                QStringLiteral("nem érvényes csengetési idő"));
    }
    leaveOutOverlaps(values, timetable.bells, problems);
}

void readWeekRule(const TIniFile& file, Timetable& timetable, QStringList& problems) {
    const QString twoWeeks = file.ReadString(weekSection, twoWeeksKey, QString());
    if (twoWeeks == u"1")
        timetable.twoWeeks = true;
    else if (!twoWeeks.isEmpty() && twoWeeks != u"0")
        problems << ignored(weekSection, twoWeeksKey, twoWeeks, QStringLiteral("nem 0 vagy 1"));

    const QString anchor = file.ReadString(weekSection, anchorKey, QString());
    if (anchor.isEmpty())
        return;
    const QDate date = parseDate(anchor);
    if (!date.isValid())
        problems << ignored(weekSection, anchorKey, anchor,
                            QStringLiteral("nem érvényes dátum (ÉÉÉÉ-HH-NN)"));
    else if (date.dayOfWeek() != Qt::Monday)
        problems << ignored(weekSection, anchorKey, anchor, QStringLiteral("nem hétfői nap"));
    else
        timetable.anchorMonday = date;
}

void readReminder(const TIniFile& file, Timetable& timetable, QStringList& problems) {
    const QString minutes = file.ReadString(reminderSection, reminderKey, QString());
    if (minutes.isEmpty())
        return;
    const int value = minutes.size() <= 2 && allAsciiDigits(minutes) ? minutes.toInt() : -1;
    if (value >= 0 && value <= longestReminder)
        timetable.reminderMinutes = value;
    else
        problems << ignored(reminderSection, reminderKey, minutes,
                            QStringLiteral("nem 0 és %1 közötti egész szám").arg(longestReminder));
}

// A bell key's value: none where the file has no key for it.
std::optional<QString> bellValue(const Timetable& timetable, int lesson) {
    if (const std::optional<LessonTime>& time = timetable.bells.lessons[lesson])
        return formatLessonTime(*time);
    if (timetable.rowSwitchedOff[lesson] &&
        (lesson == FirstLessonNumber || lesson == LastLessonNumber))
        return QString();
    return std::nullopt;
}

QString dateValue(const QDate& date) {
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString twoWeeksValue(const Timetable& timetable) {
    return timetable.twoWeeks ? QStringLiteral("1") : QStringLiteral("0");
}

// The keys of the school-day settings the user changed, merged like every other key (put): one
// that another writer changed meanwhile is named, and one only another writer changed is not
// touched. A file without them stays without them. The profile functions cannot remove a key: a
// setting taken back is written as an empty value, which reads as none.
template <typename Put>
void writeChangedSettings(const Timetable& asLoaded, const Timetable& now, const Put& put) {
    const auto setting = [&put](const QString& sectionName, const QString& key,
                                const std::optional<QString>& loaded,
                                const std::optional<QString>& value) {
        if (value != loaded)
            put(sectionName, key, loaded.value_or(QString()), value.value_or(QString()));
    };
    for (int lesson = FirstLessonNumber; lesson <= LastLessonNumber; ++lesson)
        setting(bellSection, QString::number(lesson), bellValue(asLoaded, lesson),
                bellValue(now, lesson));
    setting(weekSection, twoWeeksKey, twoWeeksValue(asLoaded), twoWeeksValue(now));
    setting(weekSection, anchorKey, dateValue(asLoaded.anchorMonday), dateValue(now.anchorMonday));
    setting(reminderSection, reminderKey, QString::number(asLoaded.reminderMinutes),
            QString::number(now.reminderMinutes));
}
} // namespace

LoadedTimetable loadTimetable(const TIniFile& file) {
    if (const QString why = whyNotRead(file); !why.isEmpty())
        throw KvaltorError(QStringLiteral("Az órarendfájl (%1) %2, ezért a program nem olvassa be, "
                                          "és nem is ír bele: az órarend üresen indul")
                               .arg(shownPath(file), why));
    LoadedTimetable loaded;
    Timetable& timetable = loaded.timetable;
    for (const Week week : {Week::A, Week::B}) {
        for (int day = 0; day < SchoolDayCount; ++day) {
            for (int lesson = FirstLessonNumber; lesson <= LastLessonNumber; ++lesson)
                timetable.text(week, day, lesson) =
                    file.ReadString(section(day, week), cellKey(day, lesson), QString());
        }
    }
    timetable.skinName = file.ReadString(skinSection, skinKey, QStringLiteral("Alu"));
    readBells(file, timetable, loaded.problems);
    readWeekRule(file, timetable, loaded.problems);
    readReminder(file, timetable, loaded.problems);
    // The calendar's record is read again at the export; here only its damage is told.
    QList<UnusableValue> unusable;
    readCalendarRecord(file, unusable);
    for (const UnusableValue& value : unusable)
        loaded.problems << ignored(value.section, value.key, value.value, value.why);
    return loaded;
}

QStringList saveTimetable(TIniFile& file, const Timetable& asLoaded, const Timetable& now) {
    if (const QString why = whyNotOurs(file); !why.isEmpty())
        throw KvaltorError(QStringLiteral("Az órarendfájl (%1) %2, ezért a program nem ír bele: "
                                          "az órarend nincs elmentve")
                               .arg(shownPath(file), why));
    QStringList overwritten;
    // The file as it is now decides what the user did not touch: another program's edit since the
    // load stays. A key the file lacks is written as always.
    const auto put = [&](const QString& sectionName, const QString& key, const QString& loaded,
                         const QString& text) {
        const bool there = file.ValueExists(sectionName, key);
        const QString inFile = there ? file.ReadString(sectionName, key, QString()) : QString();
        if (there && text == loaded && inFile != loaded)
            return;
        if (there && text != loaded && inFile != loaded && inFile != text)
            overwritten << QStringLiteral("[%1] %2").arg(sectionName, key);
        file.WriteString(sectionName, key, text);
    };
    // The 41 values every version writes, in their order, so a file of a user who never touches
    // the school-day settings is what it always was.
    for (int day = 0; day < SchoolDayCount; ++day) {
        for (int lesson = 1; lesson <= LessonsPerDay; ++lesson)
            put(section(day, Week::A), cellKey(day, lesson), asLoaded.text(Week::A, day, lesson),
                now.text(Week::A, day, lesson));
    }
    put(skinSection, skinKey, asLoaded.skinName, now.skinName);
    writeChangedSettings(asLoaded, now, put);
    for (const Week week : {Week::A, Week::B}) {
        for (int day = 0; day < SchoolDayCount; ++day) {
            for (int lesson = FirstLessonNumber; lesson <= LastLessonNumber; ++lesson) {
                const QString& text = now.text(week, day, lesson);
                const QString& loaded = asLoaded.text(week, day, lesson);
                if (!isOriginalCell(week, lesson) && text != loaded)
                    put(section(day, week), cellKey(day, lesson), loaded, text);
            }
        }
    }
    file.UpdateFile();
    return overwritten;
}

QStringList saveTimetable(const Timetable& asLoaded, const Timetable& now) {
    TIniFile file(timetableFileToWrite());
    return saveTimetable(file, asLoaded, now);
}

QString overwrittenNote(const QStringList& keys) {
    if (keys.isEmpty())
        return {};
    return QStringLiteral("A program futása közben egy másik program is átírta az órarendfájlban "
                          "ezeket az értékeket: %1. A mentés az itt beírt szövegeket tartotta meg.")
        .arg(keys.join(QStringLiteral(", ")));
}
