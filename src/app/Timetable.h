#pragma once

#include "app/SchoolDays.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <optional>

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
    // offered at 7:05 and after lesson 8 when switched on.
    static BellSchedule common();
    friend bool operator==(const BellSchedule&, const BellSchedule&) = default;
};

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
