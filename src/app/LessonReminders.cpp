#include "app/LessonReminders.h"

#include "app/SchoolDayState.h"

std::optional<QString> LessonReminders::due(const Timetable& timetable, const QDateTime& now) {
    if (timetable.reminderMinutes <= 0)
        return std::nullopt;
    const std::optional<LessonReminder> reminder = reminderDue(timetable, now);
    if (!reminder || (reminder->date == m_lastDate && reminder->lesson == m_lastLesson))
        return std::nullopt;
    m_lastDate = reminder->date;
    m_lastLesson = reminder->lesson;
    return QStringLiteral("Következik: %1 (%2. óra, %3)")
        .arg(reminder->text)
        .arg(reminder->lesson)
        .arg(formatClock(reminder->time.start));
}
