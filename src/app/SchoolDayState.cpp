#include "app/SchoolDayState.h"

#include <algorithm>

namespace {
constexpr int msecsPerMinute = 60 * 1000;

QDate mondayOf(const QDate& date) {
    return date.addDays(1 - date.dayOfWeek());
}

// The school day's column for a date: QDate counts Monday as 1, the day table Sunday as 1.
int columnOf(const QDate& date) {
    return date.isValid() ? schoolDayIndex(date.dayOfWeek() % 7 + 1) : -1;
}

bool hasTime(const std::optional<LessonTime>& time) {
    return time && time->start.isValid() && time->end.isValid() && time->start < time->end;
}

// A free lesson's cell is empty or holds blanks only. Looked at without a copy: the marks ask
// about every lesson of the day.
bool hasText(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); });
}
} // namespace

QDate dayOfShownWeek(const QDate& date) {
    // From Saturday on a pupil packs the bag for the coming week.
    const bool weekend = date.isValid() && date.dayOfWeek() >= Qt::Saturday;
    return weekend ? date.addDays(7) : date;
}

Week weekShownOn(const Timetable& timetable, const QDate& date) {
    return weekOf(timetable, dayOfShownWeek(date));
}

Week weekOf(const Timetable& timetable, const QDate& date) {
    if (!timetable.twoWeeks || !timetable.anchorMonday.isValid() || !date.isValid())
        return Week::A;
    // Counted in calendar days between Mondays, so neither a clock change nor a year of 53
    // weeks can shift it; an anchor that is no Monday counts for its own week.
    const qint64 weeks = mondayOf(timetable.anchorMonday).daysTo(mondayOf(date)) / 7;
    return weeks % 2 == 0 ? Week::A : Week::B;
}

SchoolDayState schoolDayAt(const Timetable& timetable, const QDateTime& localNow) {
    SchoolDayState state;
    const QDate date = localNow.date();
    state.week = weekOf(timetable, date);
    state.today = columnOf(date);
    if (state.today < 0)
        return state;
    // The wall clock as given: a lesson at 8:00 starts at 8:00 on the nights the clocks change.
    const QTime now = localNow.time();
    const Timetable::DayTexts& texts = timetable.texts[static_cast<int>(state.week)][state.today];
    for (int lesson = FirstLessonNumber; lesson <= LastLessonNumber; ++lesson) {
        const std::optional<LessonTime>& time = timetable.bells.lessons[lesson];
        if (!hasTime(time) || !hasText(texts[lesson]))
            continue;
        if (time->start <= now && now < time->end) {
            state.nowLesson = lesson;
            state.nextLesson.reset();
            const int left = now.msecsTo(time->end);
            state.minutesLeft = (left + msecsPerMinute - 1) / msecsPerMinute;
            return state;
        }
        const bool sooner =
            !state.nextLesson || time->start < timetable.bells.lessons[*state.nextLesson]->start;
        if (now < time->start && sooner)
            state.nextLesson = lesson;
    }
    return state;
}

std::optional<LessonReminder> reminderDue(const Timetable& timetable, const QDateTime& localNow) {
    const int minutes = timetable.reminderMinutes;
    if (minutes <= 0)
        return std::nullopt;
    const QDate date = localNow.date();
    const int day = columnOf(date);
    if (day < 0)
        return std::nullopt;
    const Week week = weekOf(timetable, date);
    const int now = localNow.time().msecsSinceStartOfDay();
    std::optional<LessonReminder> due;
    for (int lesson = FirstLessonNumber; lesson <= LastLessonNumber; ++lesson) {
        const std::optional<LessonTime>& time = timetable.bells.lessons[lesson];
        const QString& text = timetable.text(week, day, lesson);
        if (!hasTime(time) || !hasText(text))
            continue;
        const int start = time->start.msecsSinceStartOfDay();
        if (now < start - minutes * msecsPerMinute || now >= start)
            continue;
        if (!due || time->start < due->time.start)
            due = LessonReminder{date, day, lesson, *time, text};
    }
    return due;
}
