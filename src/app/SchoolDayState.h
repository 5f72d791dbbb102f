#pragma once

#include "app/Timetable.h"

#include <QDateTime>

#include <optional>

// What the clock means for the timetable at one local moment. A pure function of its inputs:
// the widgets only show its answer.
struct SchoolDayState {
    // The set of cells that is this week's (always A without two weeks).
    Week week = Week::A;
    // Today's column, 0 = Monday … 4 = Friday; -1 on Saturday and Sunday.
    int today = -1;
    // Today's lesson going on now (start <= now < end), if any. Only lessons whose cell in this
    // week's set has text count: a free lesson is no lesson here.
    std::optional<int> nowLesson;
    // Today's next lesson with text before school, in a break and in a free lesson; none during a
    // lesson, after the last one and at the weekend.
    std::optional<int> nextLesson;
    // Whole minutes left of the lesson going on, rounded up ("még 12 perc").
    int minutesLeft = 0;
};

// Which week's set a date falls in: whole weeks since the anchor Monday, even = A, odd = B
// (never the week number's parity). A single-week timetable, or one without an anchor, is
// always A.
Week weekOf(const Timetable& timetable, const QDate& date);

// The set the window shows on a date: this week's from Monday to Friday, the coming week's on
// Saturday and Sunday, when the bag is packed for it. The marks and the reminder still go by
// weekOf, and turn over on Monday 0:00.
Week weekShownOn(const Timetable& timetable, const QDate& date);
// A day of that week: the date itself on a school day, a week later at the weekend.
QDate dayOfShownWeek(const QDate& date);

SchoolDayState schoolDayAt(const Timetable& timetable, const QDateTime& localNow);

// A reminder to give: the lesson of today whose reminder window (reminderMinutes before its
// start, up to the start) holds localNow and whose cell in this week's set has text. None when
// the reminder is off, at the weekend, or for a lesson that has started. The caller gives each
// lesson's reminder once.
struct LessonReminder {
    QDate date;
    int day = -1;
    int lesson = -1;
    LessonTime time;
    QString text;
};
std::optional<LessonReminder> reminderDue(const Timetable& timetable, const QDateTime& localNow);
