#pragma once

#include "app/SchoolDays.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <array>
#include <optional>
#include <vector>

// Lesson numbers run 0 … 9: lessons 1 … 8 are always in the window; lesson 0 (before the first,
// "0. óra") and lesson 9 only where the user has them.
inline constexpr int FirstLessonNumber = 0;
inline constexpr int LastLessonNumber = 9;
inline constexpr int LessonNumberCount = 10;

// Which set of cells: the A week is the only one while the timetable has a single week.
enum class Week { A = 0, B = 1 };
inline constexpr int WeekCount = 2;

// When a lesson starts and ends, to the minute, start before end, both before 24:00.
struct LessonTime {
    QTime start;
    QTime end;
    friend bool operator==(const LessonTime&, const LessonTime&) = default;
};

// The bell times ("Csengetési rend"), by lesson number; a lesson without times has none.
struct BellSchedule {
    std::array<std::optional<LessonTime>, LessonNumberCount> lessons{};

    bool isEmpty() const;
    // The common Hungarian school day offered as a starting point for an empty schedule: lessons
    // 1 … 8 of 45 minutes from 8:00 with 10-minute breaks and a longer one; lessons 0 and 9 are
    // offered at 7:05 and after lesson 8 when switched on (see suggestion()).
    static BellSchedule common();
    // The times offered for a lesson the user switches on: lesson 0 ends 10 minutes before
    // lesson 1 starts (7:05–7:50 before 8:00), lesson 9 starts 10 minutes after lesson 8 ends,
    // both 45 minutes long and measured from the common day where this schedule lacks the
    // neighbour; lessons 1 … 8 are the common day's. None where that would cross midnight.
    std::optional<LessonTime> suggestion(int lesson) const;
    friend bool operator==(const BellSchedule&, const BellSchedule&) = default;
};

// Why a bell schedule cannot be saved, and at which lesson.
struct ScheduleProblem {
    enum class Kind {
        Invalid,          // a time that is no time of day
        EndNotAfterStart, // the lesson ends when or before it starts
        OverlapsPrevious, // it starts before the previous lesson (by number) ends
        Gap,              // no times, but lessons before and after it have some
    };
    Kind kind = Kind::Invalid;
    int lesson = -1;
    friend bool operator==(const ScheduleProblem&, const ScheduleProblem&) = default;
};
// Every problem of the schedule, by lesson number (a lesson's own times before its neighbours).
std::vector<ScheduleProblem> scheduleProblems(const BellSchedule& schedule);
// The first of them: none for a schedule that can be saved.
std::optional<ScheduleProblem> firstProblem(const BellSchedule& schedule);

// Times of day as the file and the dialog write them: "8:00", "13:05"; hours 0 … 23 (one or two
// digits), minutes always two. A dot in place of the colon ("11.50") is read as well, as both are
// common ways to write a time in Hungarian; what is written always has the colon. Anything else,
// "24:00" included, is no time.
std::optional<QTime> parseClock(QStringView text);
QString formatClock(const QTime& time);
// Why parseClock takes no time from a text: not in the shape "óó:pp", an hour past 23, minutes
// past 59; None where it takes one.
enum class ClockFault { None, Shape, Hour, Minute };
ClockFault clockFault(QStringView text);
// A lesson as the file keeps it, "8:00-8:45" (blanks around the dash allowed); none unless both
// times parse and the end is after the start.
std::optional<LessonTime> parseLessonTime(QStringView text);
QString formatLessonTime(const LessonTime& time);

// Everything the timetable file holds: what the form shows and the school day is reckoned from.
// A plain value: no widget is needed to load, save, compare or reason about it.
struct Timetable {
    using DayTexts = std::array<QString, LessonNumberCount>; // by lesson number 0 … 9
    using WeekTexts = std::array<DayTexts, SchoolDayCount>;  // Monday … Friday

    std::array<WeekTexts, WeekCount> texts{};
    QString skinName = QStringLiteral("Alu");
    BellSchedule bells;
    // Two alternating weeks ("Kéthetes órarend"): anchorMonday is the Monday of an A week.
    bool twoWeeks = false;
    QDate anchorMonday;
    // Minutes before a lesson the reminder comes; 0 is off, otherwise 1 … 15.
    int reminderMinutes = 0;
    // Lessons 0 and 9 switched off by the user while their cells still hold text: their rows stay
    // away although the texts are kept (the file says so with an empty bell time, "0=").
    std::array<bool, LessonNumberCount> rowSwitchedOff{};

    QString& text(Week week, int day, int lesson) {
        return texts[static_cast<int>(week)][day][lesson];
    }
    const QString& text(Week week, int day, int lesson) const {
        return texts[static_cast<int>(week)][day][lesson];
    }
    // Whether the window has a row for the lesson: 1 … 8 always; 0 and 9 when the schedule has
    // the lesson, or a cell of it (in either week) holds text and the user has not switched the
    // row off.
    bool showsLesson(int lesson) const;

    friend bool operator==(const Timetable&, const Timetable&) = default;
};
