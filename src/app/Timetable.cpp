/*
 * Holds the rules for the timetable's times and rows: the usual bell day and the times offered for
 * one lesson, the checks that decide whether a bell schedule can be saved, reading and writing
 * clock times and lesson spans, and whether lessons 0 and 9 get a row. Parsing goes through
 * clockFault first, so parseClock only builds a time from text already known to have the right
 * shape and ranges. suggestion() builds on common(), and scheduleProblems() feeds firstProblem().
 */
#include "app/Timetable.h"

#include <algorithm>

namespace {
constexpr int lessonMinutes = 45;
constexpr int breakMinutes = 10;
constexpr int minutesPerDay = 24 * 60;

int minuteOfDay(const QTime& time) {
    return time.hour() * 60 + time.minute();
}

// A lesson of the usual length from the given minute of the day; none past midnight.
std::optional<LessonTime> lessonFrom(int startMinute) {
    // QTime has no 24:00, so a lesson ending exactly at midnight is refused too: a start of 23:15
    // (1395) plus 45 reaches 1440 and gives none.
    if (startMinute < 0 || startMinute + lessonMinutes >= minutesPerDay)
        return std::nullopt;
    const int end = startMinute + lessonMinutes;
    return LessonTime{QTime(startMinute / 60, startMinute % 60), QTime(end / 60, end % 60)};
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QStringView trimmed(QStringView text) {
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    return text;
}
} // namespace

bool BellSchedule::isEmpty() const {
    return std::none_of(lessons.begin(), lessons.end(),
                        [](const std::optional<LessonTime>& time) { return time.has_value(); });
}

BellSchedule BellSchedule::common() {
    BellSchedule schedule;
    int start = 8 * 60;
    // Lesson starts come out as 8:00, 8:55, 9:50 and 10:45; the fourth adds 65 minutes, so lesson
    // 5 starts at 11:50 and lesson 8 ends at 15:20. Lessons 0 and 9 are left without times.
    for (int lesson = 1; lesson <= LessonsPerDay; ++lesson) {
        schedule.lessons[lesson] = lessonFrom(start);
        // The long break after the fourth lesson is the one for lunch or the yard.
        start += lessonMinutes + (lesson == 4 ? 2 * breakMinutes : breakMinutes);
    }
    return schedule;
}

std::optional<LessonTime> BellSchedule::suggestion(int lesson) const {
    const BellSchedule usual = common();
    if (lesson == FirstLessonNumber) {
        // common() always fills lessons 1 … 8, so dereferencing its times is sound; from 8:00
        // (480) this gives 480 − 10 − 45 = 425, that is 7:05–7:50.
        const LessonTime first = lessons[1].value_or(*usual.lessons[1]);
        return lessonFrom(minuteOfDay(first.start) - breakMinutes - lessonMinutes);
    }
    if (lesson == LastLessonNumber) {
        const LessonTime last = lessons[LessonsPerDay].value_or(*usual.lessons[LessonsPerDay]);
        // With the common day, lesson 8 ends at 15:20 (920), so lesson 9 is offered at
        // 15:30–16:15.
        return lessonFrom(minuteOfDay(last.end) + breakMinutes);
    }
    if (lesson > FirstLessonNumber && lesson < LastLessonNumber)
        return usual.lessons[lesson];
    return std::nullopt;
}

std::vector<ScheduleProblem> scheduleProblems(const BellSchedule& schedule) {
    using Kind = ScheduleProblem::Kind;
    const auto& lessons = schedule.lessons;
    std::vector<ScheduleProblem> problems;
    // Looks through the whole range 0 … 9, so a lesson 0 or 9 with times is enough to make a hole
    // among lessons 1 … 8 count as a gap.
    const auto filledIn = [&lessons](int from, int to) {
        for (int lesson = from; lesson <= to; ++lesson) {
            if (lessons[lesson])
                return true;
        }
        return false;
    };
    std::optional<LessonTime> previous;
    for (int lesson = FirstLessonNumber; lesson <= LastLessonNumber; ++lesson) {
        const std::optional<LessonTime>& time = lessons[lesson];
        if (!time) {
            // Lessons 0 and 9 are rows of their own that may be off; the eight between are the
            // school's day and have no holes.
            if (lesson > FirstLessonNumber && lesson < LastLessonNumber &&
                filledIn(FirstLessonNumber, lesson - 1) && filledIn(lesson + 1, LastLessonNumber))
                problems.push_back({Kind::Gap, lesson});
            continue;
        }
        // The else-if chain gives a lesson at most one problem of its own, in this order of
        // precedence.
        if (!time->start.isValid() || !time->end.isValid())
            problems.push_back({Kind::Invalid, lesson});
        else if (time->end <= time->start)
            problems.push_back({Kind::EndNotAfterStart, lesson});
        else if (previous && previous->end.isValid() && time->start < previous->end)
            problems.push_back({Kind::OverlapsPrevious, lesson});
        // Even a lesson with broken times becomes the previous one; the isValid check above keeps
        // its bad end from being compared.
        previous = time;
    }
    return problems;
}

std::optional<ScheduleProblem> firstProblem(const BellSchedule& schedule) {
    const std::vector<ScheduleProblem> problems = scheduleProblems(schedule);
    if (problems.empty())
        return std::nullopt;
    return problems.front();
}

ClockFault clockFault(QStringView text) {
    qsizetype mark = text.indexOf(u':');
    if (mark < 0)
        mark = text.indexOf(u'.');
    // The mark must be the second or third character and be followed by exactly two characters:
    // "8:00" and "13.05" pass, "8:5" and "123:00" do not.
    if (mark < 1 || mark > 2 || text.size() != mark + 3)
        return ClockFault::Shape;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i != mark && !isAsciiDigit(text[i]))
            return ClockFault::Shape;
    }
    if (text.first(mark).toInt() > 23)
        return ClockFault::Hour;
    if (text.sliced(mark + 1).toInt() > 59)
        return ClockFault::Minute;
    return ClockFault::None;
}

std::optional<QTime> parseClock(QStringView text) {
    if (clockFault(text) != ClockFault::None)
        return std::nullopt;
    // Safe only because clockFault has just checked that the text is the mark plus exactly two
    // minute digits.
    const qsizetype mark = text.size() - 3;
    return QTime(text.first(mark).toInt(), text.sliced(mark + 1).toInt());
}

QString formatClock(const QTime& time) {
    // Hours are not padded and minutes always are: 8:05 is written as "8:05".
    return QStringLiteral("%1:%2").arg(time.hour()).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

std::optional<LessonTime> parseLessonTime(QStringView text) {
    // The text is split at the first dash; only spaces and tabs around it are trimmed away.
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0)
        return std::nullopt;
    const std::optional<QTime> start = parseClock(trimmed(text.first(dash)));
    const std::optional<QTime> end = parseClock(trimmed(text.sliced(dash + 1)));
    if (!start || !end || *end <= *start)
        return std::nullopt;
    return LessonTime{*start, *end};
}

QString formatLessonTime(const LessonTime& time) {
    return formatClock(time.start) + u'-' + formatClock(time.end);
}

bool Timetable::showsLesson(int lesson) const {
    if (lesson < FirstLessonNumber || lesson > LastLessonNumber)
        return false;
    if (lesson >= 1 && lesson <= LessonsPerDay)
        return true;
    // A bell time keeps the row even when rowSwitchedOff is set for that lesson.
    if (bells.lessons[lesson])
        return true;
    if (rowSwitchedOff[lesson])
        return false;
    // Text in either week keeps the row, even in week B of a timetable with a single week.
    for (const WeekTexts& week : texts) {
        for (const DayTexts& day : week) {
            if (!day[lesson].isEmpty())
                return true;
        }
    }
    return false;
}
