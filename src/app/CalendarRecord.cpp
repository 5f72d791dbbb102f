/*
 * Reads and writes the calendar record's four keys in one INI section, and derives the record of
 * the next export. Lesson cells are kept as a comma-separated list of names such as "A-H1", built
 * by cellName and parsed back by parseCell through the same SchoolDays prefixes. Reading checks
 * each key on its own and reports a bad value into the caller's list, except that a bad identity
 * discards the whole record.
 */
#include "app/CalendarRecord.h"

#include "platform/IniFile.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace {
const QString calendarSection = QStringLiteral("Naptar");
const QString identityKey = QStringLiteral("Azonosito");
const QString firstDayKey = QStringLiteral("Kezdet");
const QString sequenceKey = QStringLiteral("Sorszam");
const QString lessonsKey = QStringLiteral("Orak");
// Nine digits always fit an int, and no timetable is exported that often.
constexpr int longestSequence = 999'999'999;

// Empty text is refused, and only ASCII 0 to 9 pass, so signs, spaces and other scripts' digits
// are rejected.
bool allAsciiDigits(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// "A-H1", "B-SZ0": the week's letter and the cell's key in the file.
QString cellName(const LessonCell& cell) {
    return QStringLiteral("%1-%2%3")
        .arg(QChar(cell.week == Week::A ? u'A' : u'B'))
        .arg(QLatin1String(SchoolDays[cell.day].keyPrefix))
        .arg(cell.lesson);
}

std::optional<LessonCell> parseCell(QStringView text) {
    // The shortest name is the week letter, the dash, a one-letter prefix and a digit. The lesson
    // is the single trailing digit, so only lessons 0 to 9 round-trip; the rest must equal a day's
    // prefix exactly, e.g. "B-SZ3" splits into week B, prefix "SZ", lesson 3.
    if (text.size() < 4 || text[1] != u'-' || (text[0] != u'A' && text[0] != u'B'))
        return std::nullopt;
    const QStringView key = text.sliced(2);
    const QChar digit = key.back();
    if (digit < u'0' || digit > u'9')
        return std::nullopt;
    for (int day = 0; day < SchoolDayCount; ++day) {
        if (key.chopped(1) == QLatin1String(SchoolDays[day].keyPrefix))
            return LessonCell{text[0] == u'A' ? Week::A : Week::B, day, digit.unicode() - u'0'};
    }
    return std::nullopt;
}
} // namespace

CalendarRecord CalendarRecord::next(const QDate& today) const {
    // A first export: a random identity, today as the first day, sequence 0 and no lessons yet.
    if (identity.isNull())
        return {QUuid::createUuid(), today, 0, {}};
    CalendarRecord following = *this;
    if (!firstDay.isValid() || firstDay > today)
        following.firstDay = today;
    // Capped so the increment can never overflow: a record at 999,999,999 keeps that sequence.
    following.sequence = std::min(sequence + 1, longestSequence);
    return following;
}

CalendarRecord readCalendarRecord(const TIniFile& file, QList<UnusableValue>& unusable) {
    CalendarRecord record;
    const auto read = [&file](const QString& key) {
        return file.ReadString(calendarSection, key, QString());
    };
    const auto reject = [&unusable](const QString& key, const QString& value, const QString& why) {
        unusable.append({calendarSection, key, value, why});
    };
    const QString identity = read(identityKey);
    if (identity.isEmpty())
        return record;
    record.identity = QUuid::fromString(identity);
    // The identity as written, and nothing that merely parses: a UID must never change meaning.
    if (record.identity.isNull() ||
        record.identity.toString(QUuid::WithoutBraces) != identity.toLower()) {
        // Only the plain hyphenated form passes, in either case; a braced form parses but differs
        // from the text, so it is rejected.
        reject(identityKey, identity, QStringLiteral("nem érvényes azonosító (UUID)"));
        return {};
    }

    // An empty value is none: the export fills it in.
    const QString firstDay = read(firstDayKey);
    const QDate date = QDate::fromString(firstDay, Qt::ISODate);
    // A valid parse alone is not enough: the text must also be exactly ten characters long.
    if (firstDay.size() == 10 && date.isValid())
        record.firstDay = date;
    else if (!firstDay.isEmpty())
        reject(firstDayKey, firstDay, QStringLiteral("nem érvényes dátum (ÉÉÉÉ-HH-NN)"));

    const QString sequence = read(sequenceKey);
    // At most nine digits, so toInt cannot overflow; "0042" reads as 42.
    if (sequence.size() <= 9 && allAsciiDigits(sequence))
        record.sequence = sequence.toInt();
    else if (!sequence.isEmpty())
        reject(sequenceKey, sequence, QStringLiteral("nem nemnegatív egész szám"));

    const QString lessons = read(lessonsKey);
    bool damaged = false;
    // Empty pieces from ",," or a trailing comma are skipped and duplicates collapse in the set;
    // the raw value is reported once however many entries were bad.
    for (const QStringView entry : QStringView(lessons).split(u',', Qt::SkipEmptyParts)) {
        if (const std::optional<LessonCell> cell = parseCell(entry.trimmed()))
            record.lessons.insert(*cell);
        else
            damaged = true;
    }
    if (damaged)
        reject(lessonsKey, lessons,
               QStringLiteral("nem órák vesszővel elválasztott listája (például A-H1,B-SZ3)"));
    return record;
}

void writeCalendarRecord(TIniFile& file, const CalendarRecord& record) {
    QStringList lessons;
    // The set orders cells by week, day and lesson, so the list is written in the same order every
    // time.
    for (const LessonCell& cell : record.lessons)
        lessons << cellName(cell);
    file.WriteString(calendarSection, identityKey, record.identity.toString(QUuid::WithoutBraces));
    // An invalid date writes an empty value, which reading takes as none.
    file.WriteString(calendarSection, firstDayKey, record.firstDay.toString(Qt::ISODate));
    file.WriteString(calendarSection, sequenceKey, QString::number(record.sequence));
    file.WriteString(calendarSection, lessonsKey, lessons.join(u','));
}
