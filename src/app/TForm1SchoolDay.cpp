// The form's school-day part: which week's set the cells show, the rows of lessons 0 and 9, the
// lesson marks and the reminder on the clock's tick.
#include "app/LessonMarks.h"
#include "app/LessonReminders.h"
#include "app/SchoolDayState.h"
#include "app/TForm1.h"
#include "app/TimetableGrid.h"
#include "app/WindowPresence.h"
#include "app/bells/BellTimesDialog.h"
#include "appearance/TsSkinManager.h"
#include "appearance/window/TsSkinProvider.h"
#include "desktop/TrayIcon.h"
#include "platform/Clock.h"

#include <QShortcut>

namespace {
QString weekName(Week week) {
    return week == Week::A ? QStringLiteral("A hét") : QStringLiteral("B hét");
}
} // namespace

void TForm1::showTimetable(const Timetable& timetable) {
    m_timetable = timetable;
    applySchoolDaySettings(false);
    sSkinManager1->setSkinName(timetable.skinName);
}

Timetable TForm1::timetable() const {
    Timetable collected = m_timetable;
    collected.skinName = sSkinManager1->SkinName();
    return collected;
}

void TForm1::applySchoolDaySettings(bool keepShownWeek) {
    m_weekDate = Clock::now().date();
    m_thisWeek = weekShownOn(m_timetable, m_weekDate);
    applyRows();
    const Week week = !m_timetable.twoWeeks ? Week::A : keepShownWeek ? m_shownWeek : m_thisWeek;
    m_shownWeek = week;
    m_grid->showTexts(m_timetable.texts[static_cast<int>(week)]);
    m_grid->showWeekName(m_timetable.twoWeeks ? weekName(week) : QString());
    m_otherWeekKey->setEnabled(m_timetable.twoWeeks);
    m_marks->invalidate();
    m_marks->update(*m_grid, m_timetable, m_shownWeek, Clock::now());
}

void TForm1::applyRows() {
    const int before = m_grid->clientHeight();
    if (!m_grid->setExtraRows(m_timetable.showsLesson(FirstLessonNumber),
                              m_timetable.showsLesson(LastLessonNumber), m_readOnly))
        return;
    const int grown = m_grid->clientHeight() - before;
    m_client->setFixedSize(ClientWidth, m_grid->clientHeight());
    // The window grows or shrinks about its middle, so it stays centred where it was.
    const QPoint topLeft = pos();
    Prov->updateFrame();
    if (m_presence->shownBefore())
        move(topLeft.x(), topLeft.y() - grown / 2);
}

void TForm1::showWeek(Week week) {
    m_shownWeek = week;
    m_grid->showTexts(m_timetable.texts[static_cast<int>(week)]);
    m_grid->showWeekName(weekName(week));
    m_marks->invalidate();
    m_marks->update(*m_grid, m_timetable, m_shownWeek, Clock::now());
}

void TForm1::showThisWeek() {
    if (m_timetable.twoWeeks && m_shownWeek != m_thisWeek)
        showWeek(m_thisWeek);
}

void TForm1::showOtherWeek() {
    if (!m_timetable.twoWeeks)
        return;
    showWeek(m_shownWeek == Week::A ? Week::B : Week::A);
}

void TForm1::editSchoolDay() {
    Timetable edited = timetable();
    // At the weekend "Ez a hét" is the week the window shows: the coming one.
    if (!editSchoolDaySettings(this, edited, dayOfShownWeek(Clock::now().date())))
        return;
    const bool sameWeeks =
        edited.twoWeeks == m_timetable.twoWeeks && edited.anchorMonday == m_timetable.anchorMonday;
    m_timetable = edited;
    applySchoolDaySettings(sameWeeks);
}

void TForm1::tickSchoolDay(const QDateTime& now) {
    // A timetable without the school day's settings costs the tick nothing more.
    if (!m_timetable.twoWeeks && m_timetable.bells.isEmpty() && !m_marks->hasMark())
        return;
    if (m_timetable.twoWeeks && now.date() != m_weekDate) {
        // At midnight the window comes back to the set of the week it is (from Saturday, the
        // coming week's): the other week looked at the day before is not left on screen.
        m_weekDate = now.date();
        m_thisWeek = weekShownOn(m_timetable, m_weekDate);
        showThisWeek();
    }
    m_marks->update(*m_grid, m_timetable, m_shownWeek, now);
    if (const std::optional<QString> reminder = m_reminders->due(m_timetable, now);
        reminder && TrayIconData != nullptr)
        TrayIconData->showMessage(QStringLiteral("Kvaltor"), *reminder);
}
