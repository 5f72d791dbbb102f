/*
 * Keeps a single "now" or "next" mark on today's lesson cell in the timetable grid, and words that
 * mark's Hungarian text. update asks schoolDayAt for the current or coming lesson, finds its cell
 * through the grid, clears the cell marked before and marks the new one. A QPointer holds the
 * marked cell, so a destroyed cell reads as null. Repeated calls within the same minute of the
 * same date do nothing.
 */
#include "app/LessonMarks.h"

#include "app/TimetableGrid.h"
#include "appearance/style/LessonMark.h"
#include "appearance/style/TsEdit.h"

namespace {
QString lessonSpan(int lesson, const LessonTime& time) {
    return QStringLiteral("%1. óra, %2–%3")
        .arg(lesson)
        .arg(formatClock(time.start), formatClock(time.end));
}
} // namespace

QString lessonNowWords(int lesson, const LessonTime& time, int minutesLeft) {
    return QStringLiteral("%1 – most tart, még %2 perc")
        .arg(lessonSpan(lesson, time))
        .arg(minutesLeft);
}

QString lessonNextWords(int lesson, const LessonTime& time) {
    return QStringLiteral("%1 – következik").arg(lessonSpan(lesson, time));
}

void LessonMarks::update(TimetableGrid& grid, const Timetable& timetable, Week shownWeek,
                         const QDateTime& now) {
    // Without bell times there is nothing to mark: the tick stays as cheap as it was.
    if (timetable.bells.isEmpty() && m_marked == nullptr)
        return;
    const QDate date = now.date();
    const QTime time = now.time();
    // Minute of the day: 9:50 gives 590. Seconds are dropped, so every tick within one minute
    // stops at the check below.
    const int minute = time.hour() * 60 + time.minute();
    if (date == m_reckonedDate && minute == m_reckonedMinute)
        return;
    m_reckonedDate = date;
    m_reckonedMinute = minute;

    TsEdit* cell = nullptr;
    LessonMark mark = LessonMark::None;
    QString words;
    if (!timetable.bells.isEmpty()) {
        const SchoolDayState state = schoolDayAt(timetable, now);
        // A lesson going on wins over the next one.
        const std::optional<int> lesson = state.nowLesson ? state.nowLesson : state.nextLesson;
        if (state.today >= 0 && state.week == shownWeek && lesson) {
            const std::optional<LessonTime>& times = timetable.bells.lessons[*lesson];
            cell = grid.cell(state.today, *lesson);
            if (cell != nullptr && times) {
                mark = state.nowLesson ? LessonMark::Now : LessonMark::Next;
                words = state.nowLesson ? lessonNowWords(*lesson, *times, state.minutesLeft)
                                        : lessonNextWords(*lesson, *times);
            }
        }
    }
    // A cell that stays marked is not cleared here; it is only relabelled below.
    if (m_marked != nullptr && m_marked != cell)
        m_marked->setLessonMark(LessonMark::None, QString());
    // A missing cell or missing bell times leave no mark, so hasMark turns false.
    m_marked = mark == LessonMark::None ? nullptr : cell;
    if (m_marked != nullptr)
        m_marked->setLessonMark(mark, words);
}

bool LessonMarks::hasMark() const {
    return m_marked != nullptr;
}
