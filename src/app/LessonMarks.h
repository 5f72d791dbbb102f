#pragma once

#include "app/SchoolDayState.h"
#include "app/Timetable.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

class TimetableGrid;
class TsEdit;

// The words a marked cell says, in its tooltip and to screen readers:
// "3. óra, 9:50–10:35 – most tart, még 12 perc" or "4. óra, 10:45–11:30 – következik".
QString lessonNowWords(int lesson, const LessonTime& time, int minutesLeft);
QString lessonNextWords(int lesson, const LessonTime& time);

// Keeps the "now" or "next" mark on today's cell of the lesson going on or coming. Asked every
// clock tick; it reckons again only when the minute or what it shows has changed, since lessons
// start and end on whole minutes.
class LessonMarks final {
public:
    // `shownWeek` is the set the grid shows: the marks go by this week's set only.
    void update(TimetableGrid& grid, const Timetable& timetable, Week shownWeek,
                const QDateTime& now);
    // What the grid shows changed (rows, week, bell times): the next update reckons anew.
    void invalidate() { m_reckonedMinute = -1; }
    bool hasMark() const;

private:
    QDate m_reckonedDate;
    int m_reckonedMinute = -1; // of the day
    QPointer<TsEdit> m_marked;
};
