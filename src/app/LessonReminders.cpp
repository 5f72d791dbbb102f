/*
 * Turns a due lesson reminder into its sentence at most once per lesson and date, using a bitset
 * of lessons already reminded that is reset whenever the date changes.
 */
#include "app/LessonReminders.h"

#include "app/SchoolDayState.h"

std::optional<QString> LessonReminders::due(const Timetable& timetable, const QDateTime& now) {
    // A zero or negative lead time switches reminders off.
    if (timetable.reminderMinutes <= 0)
        return std::nullopt;
    const std::optional<LessonReminder> reminder = reminderDue(timetable, now);
    if (!reminder)
        return std::nullopt;
    if (reminder->date != m_date) {
        m_date = reminder->date;
        m_reminded.reset();
    }
    if (m_reminded.test(reminder->lesson))
        return std::nullopt;
    m_reminded.set(reminder->lesson);
    return QStringLiteral("Következik: %1 (%2. óra, %3)")
        .arg(reminder->text)
        .arg(reminder->lesson)
        .arg(formatClock(reminder->time.start));
}
