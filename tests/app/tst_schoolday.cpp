/*
 * Unit tests for the timetable logic that needs no window. They cover which of the two weeks a
 * date falls in, what lesson runs or comes next at a moment, and which week is shown from
 * Saturday. They also check when and how often a reminder is due, how clock and lesson-time texts
 * are read and written, what problem a bell schedule has, and when the extra rows 0 and 9 are
 * shown. Most timetables come from timetableNamed by the name in a data row: two-week, anchored on
 * 2026-01-05 and with every cell filled unless the name changes that. Moments are built in the
 * Europe/Budapest zone, so the clock-change rows test real wall-clock days.
 */
#include "app/LessonReminders.h"
#include "app/SchoolDayState.h"
#include "app/Timetable.h"

#include <QTimeZone>
#include <QtTest>

using namespace Qt::StringLiterals;

// Registers BellSchedule with the meta-type system, which QTest::addColumn and QFETCH need to
// carry it as a data column in scheduleProblems_data.
Q_DECLARE_METATYPE(BellSchedule)

namespace {
// 2026 has 53 ISO weeks: counted from this Monday, ISO week 53 of 2026 and week 1 of 2027 are
// consecutive weeks although both numbers are odd.
const QDate anchor(2026, 1, 5);

// Builds a LessonTime from hours and minutes; lesson(7, 5, 7, 50) is the 7:05–7:50 lesson 0 used
// by several tables.
LessonTime lesson(int startHour, int startMinute, int endHour, int endMinute) {
    return {QTime(startHour, startMinute), QTime(endHour, endMinute)};
}

// Parses ISO date and time texts into a moment in the Europe/Budapest zone; schoolDayAtAMoment
// checks each result with isValid, so a text that fails to parse fails the row instead of testing
// an invalid moment.
QDateTime budapest(const QString& date, const QString& time) {
    return QDateTime(QDate::fromString(date, Qt::ISODate), QTime::fromString(time, Qt::ISODate),
                     QTimeZone("Europe/Budapest"));
}

// Every cell of both weeks has a lesson.
void fillEveryCell(Timetable& timetable) {
    // Gives every day of both weeks the same text, so any lesson with a bell time also has text;
    // the tables that test free lessons clear some cells afterwards.
    for (Timetable::WeekTexts& week : timetable.texts)
        for (Timetable::DayTexts& day : week)
            day.fill(u"Óra"_s);
}

// The timetables the tables refer to by name.
Timetable timetableNamed(const QString& name) {
    // Starts from a default Timetable, so a name no branch matches, such as "empty" in
    // schoolDayAtAMoment_data, keeps the default bells while still being two-week and anchored;
    // the "empty" row expects no lesson from those bells at Monday 9:10.
    Timetable timetable;
    timetable.twoWeeks = true;
    timetable.anchorMonday = anchor;
    fillEveryCell(timetable);
    if (name == u"common")
        timetable.bells = BellSchedule::common();
    // Only lesson 0 is added to the default bells, so 7:05–7:50 is the whole day: before it lesson
    // 0 is next, at 7:10 it runs with 40 minutes left, and after it nothing follows.
    if (name == u"lesson 0 only")
        timetable.bells.lessons[0] = lesson(7, 5, 7, 50);
    if (name == u"one week") {
        timetable.bells = BellSchedule::common();
        timetable.twoWeeks = false;
    }
    // A null anchor makes weekOf answer Week::A, as the "no anchor" row expects even for a date 51
    // weeks after the usual anchor.
    if (name == u"no anchor") {
        timetable.bells = BellSchedule::common();
        timetable.anchorMonday = QDate();
    }
    // With the anchor on Wednesday 2026-01-07, counting starts from that date's own Monday, so
    // 2026-01-05 is an A week and 2026-01-12 a B week.
    if (name == u"anchor on a Wednesday") // counts for its own week
        timetable.anchorMonday = anchor.addDays(2);
    if (name == u"free lessons") {
        // A B week's Monday: lesson 0 (7:05) and lesson 2 free, lesson 4 only blanks, the day
        // over after lesson 3; Tuesday starts with lesson 2. The A week has every lesson.
        timetable.bells = BellSchedule::common();
        timetable.bells.lessons[0] = lesson(7, 5, 7, 50);
        // Resetting the B week to an empty set leaves only the four cells written below with text,
        // so on the B Monday lessons 0, 2 and 5–8 are free and "next" skips them.
        timetable.texts[int(Week::B)] = {};
        timetable.text(Week::B, 0, 1) = u"Matek"_s;
        timetable.text(Week::B, 0, 3) = u"Kémia"_s;
        // A cell of spaces and a tab counts as empty, so at 11:00, inside lesson 4, nothing runs
        // and nothing is next.
        timetable.text(Week::B, 0, 4) = u" \t "_s;
        // Tuesday's only text is in lesson 2, so at Tuesday 0:00 lesson 2 is next although lesson
        // 1 has a bell time.
        timetable.text(Week::B, 1, 2) = u"Rajz"_s;
    }
    return timetable;
}

// Monday's texts for the reminder: lesson 2 empty, lesson 4 only blanks.
Timetable withReminder(int minutes) {
    // Starts from the filled common timetable and then clears every text, so only the cells
    // written below can give a reminder; the minutes set how long before a start the window opens,
    // and 0 switches reminders off.
    Timetable timetable = timetableNamed(u"common"_s);
    timetable.texts = {};
    timetable.reminderMinutes = minutes;
    timetable.text(Week::A, 0, 1) = u"Matek"_s;
    timetable.text(Week::A, 0, 3) = u"Kémia"_s;
    // Two spaces leave lesson 4 empty, so its 10:45 start gives no reminder at 10:43.
    timetable.text(Week::A, 0, 4) = u"  "_s;
    // Only the B week has Monday's lesson 3 text here, which checks that a B Monday reads B texts;
    // the B Monday has no lesson 1, so 7:58 gives nothing.
    timetable.text(Week::B, 0, 3) = u"Biológia"_s;
    // Friday's lesson 8 starts at 14:35, so with 5 minutes the window runs from 14:30 and the
    // "Friday" row at 14:31 falls inside it.
    timetable.text(Week::A, 4, 8) = u"Tesi"_s;
    return timetable;
}
} // namespace

// Each slot with a _data twin runs once per row added there; QFETCH reads columns by the names
// given to addColumn, so names and types must match in both slots.
class TestSchoolDay final : public QObject {
    Q_OBJECT

private slots:
    void weekCountsWholeWeeksSinceTheAnchor_data() {
        QTest::addColumn<QString>("timetable");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("week");
        // Weeks are stored as ints so that QCOMPARE compares plain numbers.
        const auto row = [](const char* name, const char* timetable, QDate date, Week week) {
            QTest::newRow(name) << QString::fromLatin1(timetable) << date << int(week);
        };
        row("the anchor Monday", "common", anchor, Week::A);
        row("its Sunday", "common", anchor.addDays(6), Week::A);
        row("the next Monday", "common", anchor.addDays(7), Week::B);
        // From the anchor 2026-01-05 to 2026-12-28 is 357 days, 51 whole weeks, an odd count and
        // so a B week; 2027-01-04 is 364 days, 52 weeks, and so an A week, although both ISO week
        // numbers are odd.
        row("ISO week 53 of 2026", "common", QDate(2026, 12, 28), Week::B);
        row("its Sunday, 2027-01-03", "common", QDate(2027, 1, 3), Week::B);
        row("ISO week 1 of 2027", "common", QDate(2027, 1, 4), Week::A);
        row("ISO week 2 of 2027", "common", QDate(2027, 1, 11), Week::B);
        // Dates before the anchor keep the parity: 2025-12-29 is one week back (B), and the Sunday
        // 2026-01-04 belongs to that same week; Wednesday 2025-12-24 lies in the week of
        // 2025-12-22, two weeks back (A).
        row("the week before the anchor", "common", QDate(2025, 12, 29), Week::B);
        row("a Sunday before the anchor", "common", QDate(2026, 1, 4), Week::B);
        row("two weeks before the anchor", "common", QDate(2025, 12, 24), Week::A);
        // 364 days back is 52 weeks, an even count, so an A week.
        row("a year before", "common", anchor.addDays(-364), Week::A);
        // A one-week timetable, a null anchor and a null date each give Week::A whatever the date.
        row("one week only", "one week", QDate(2026, 12, 28), Week::A);
        row("no anchor", "no anchor", QDate(2026, 12, 28), Week::A);
        row("anchor no Monday, its own week", "anchor on a Wednesday", anchor, Week::A);
        row("anchor no Monday, next week", "anchor on a Wednesday", anchor.addDays(7), Week::B);
        row("no date", "common", QDate(), Week::A);
    }
    void weekCountsWholeWeeksSinceTheAnchor() {
        QFETCH(QString, timetable);
        QFETCH(QDate, date);
        QFETCH(int, week);
        // A fresh timetable is built for each row, so rows cannot affect each other.
        QCOMPARE(int(weekOf(timetableNamed(timetable), date)), week);
    }

    void schoolDayAtAMoment_data() {
        QTest::addColumn<QString>("timetable");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<int>("week");
        QTest::addColumn<int>("today"); // -1: the weekend
        QTest::addColumn<int>("now");   // -1: none
        QTest::addColumn<int>("next");  // -1: none
        // Whole minutes left in the running lesson, rounded up, or 0 when none runs.
        QTest::addColumn<int>("minutesLeft");
        const auto row = [](const char* name, const char* timetable, const QDateTime& at, Week week,
                            int today, int now, int next, int left) {
            QTest::newRow(name) << QString::fromLatin1(timetable) << at << int(week) << today << now
                                << next << left;
        };
        const char* c = "common";
        // Monday 2026-12-14 is in a B week (49 weeks after the anchor).
        row("before school", c, budapest(u"2026-12-14"_s, u"07:59:59"_s), Week::B, 0, -1, 1, 0);
        // Midnight already belongs to Monday: today is 0 and lesson 1 is next.
        row("midnight, Monday", c, budapest(u"2026-12-14"_s, u"00:00:00"_s), Week::B, 0, -1, 1, 0);
        // A lesson runs from its start up to but not including its end: at 8:00 lesson 1 has 45
        // minutes left, at 8:44:59 one second rounds up to 1, and at 8:45 it is over with lesson 2
        // next.
        row("lesson 1 starts", c, budapest(u"2026-12-14"_s, u"08:00:00"_s), Week::B, 0, 1, -1, 45);
        row("lesson 1, last second", c, budapest(u"2026-12-14"_s, u"08:44:59"_s), Week::B, 0, 1, -1,
            1);
        row("lesson 1 ends: a break", c, budapest(u"2026-12-14"_s, u"08:45:00"_s), Week::B, 0, -1,
            2, 0);
        row("9:10, lesson 2", c, budapest(u"2026-12-14"_s, u"09:10:00"_s), Week::B, 0, 2, -1, 30);
        row("9:45, lesson 3 next", c, budapest(u"2026-12-14"_s, u"09:45:00"_s), Week::B, 0, -1, 3,
            0);
        // Lesson 3 runs 9:50–10:35, so at 10:23:30 there are 11.5 minutes left, which rounds up to
        // 12.
        row("half a minute rounds up", c, budapest(u"2026-12-14"_s, u"10:23:30"_s), Week::B, 0, 3,
            -1, 12);
        // Lesson 4 ends at 11:30 and lesson 5 starts at 11:50, so at 11:30 nothing runs and lesson
        // 5 is next.
        row("the long break", c, budapest(u"2026-12-14"_s, u"11:30:00"_s), Week::B, 0, -1, 5, 0);
        row("lesson 8, last second", c, budapest(u"2026-12-14"_s, u"15:19:59"_s), Week::B, 0, 8, -1,
            1);
        row("after the last lesson", c, budapest(u"2026-12-14"_s, u"15:20:00"_s), Week::B, 0, -1,
            -1, 0);
        row("late evening", c, budapest(u"2026-12-14"_s, u"23:59:59"_s), Week::B, 0, -1, -1, 0);
        row("Friday", c, budapest(u"2026-12-18"_s, u"09:10:00"_s), Week::B, 4, 2, -1, 30);
        // On the weekend today is -1 and nothing runs or comes next; the week stays the current
        // one until Monday 0:00, when it turns to A.
        row("Saturday", c, budapest(u"2026-12-19"_s, u"09:10:00"_s), Week::B, -1, -1, -1, 0);
        row("Sunday, last second of the B week", c, budapest(u"2026-12-20"_s, u"23:59:59"_s),
            Week::B, -1, -1, -1, 0);
        row("Monday 0:00 turns the week", c, budapest(u"2026-12-21"_s, u"00:00:00"_s), Week::A, 0,
            -1, 1, 0);
        // ISO weeks 53 and 1 both have odd numbers, yet counted from the anchor they give B and
        // then A.
        row("Monday of ISO week 53", c, budapest(u"2026-12-28"_s, u"09:10:00"_s), Week::B, 0, 2, -1,
            30);
        row("Monday of ISO week 1", c, budapest(u"2027-01-04"_s, u"09:10:00"_s), Week::A, 0, 2, -1,
            30);
        // The clocks change on Sunday nights: the wall clock of the Monday after is what counts.
        row("spring change, 3:30 Sunday", c, budapest(u"2026-03-29"_s, u"03:30:00"_s), Week::B, -1,
            -1, -1, 0);
        // The Monday after each clock change is 12 or 42 whole weeks after the anchor, an A week;
        // its 8:00 and 7:59 are read as wall-clock times.
        row("Monday after spring change", c, budapest(u"2026-03-30"_s, u"08:00:00"_s), Week::A, 0,
            1, -1, 45);
        row("autumn change, 2:30 Sunday", c, budapest(u"2026-10-25"_s, u"02:30:00"_s), Week::B, -1,
            -1, -1, 0);
        row("Monday after autumn change", c, budapest(u"2026-10-26"_s, u"07:59:00"_s), Week::A, 0,
            -1, 1, 0);
        row("lesson 0 only, before it", "lesson 0 only", budapest(u"2026-12-14"_s, u"06:45:00"_s),
            Week::B, 0, -1, 0, 0);
        row("lesson 0 only, during it", "lesson 0 only", budapest(u"2026-12-14"_s, u"07:10:00"_s),
            Week::B, 0, 0, -1, 40);
        row("lesson 0 only, after it", "lesson 0 only", budapest(u"2026-12-14"_s, u"07:50:00"_s),
            Week::B, 0, -1, -1, 0);
        // "empty" matches no branch in timetableNamed, so the default bells apply and Monday 9:10
        // has no lesson running or coming.
        row("empty schedule", "empty", budapest(u"2026-12-14"_s, u"09:10:00"_s), Week::B, 0, -1, -1,
            0);
        // With one week, even a date in a B week reads Week::A.
        row("one week only", "one week", budapest(u"2026-12-14"_s, u"09:10:00"_s), Week::A, 0, 2,
            -1, 30);
        // Only cells with text hold a lesson; "next" is the next one with text today.
        const char* f = "free lessons";
        // Lesson 0 has a bell time but no text here, so at 7:00 and 7:10 lesson 1 is next and
        // lesson 0 never runs.
        row("free lesson 0 ahead", f, budapest(u"2026-12-14"_s, u"07:00:00"_s), Week::B, 0, -1, 1,
            0);
        row("during free lesson 0", f, budapest(u"2026-12-14"_s, u"07:10:00"_s), Week::B, 0, -1, 1,
            0);
        // At 9:10 lesson 2 is free, so lesson 3 is next even though lesson 2's time is running.
        row("during free lesson 2", f, budapest(u"2026-12-14"_s, u"09:10:00"_s), Week::B, 0, -1, 3,
            0);
        row("a lesson of blanks", f, budapest(u"2026-12-14"_s, u"11:00:00"_s), Week::B, 0, -1, -1,
            0);
        // At 14:00 lesson 7 has bells but no text, and no later lesson has text, so the day is
        // over.
        row("the day is over, empty 7th", f, budapest(u"2026-12-14"_s, u"14:00:00"_s), Week::B, 0,
            -1, -1, 0);
        row("midnight, lesson 1 free", f, budapest(u"2026-12-15"_s, u"00:00:00"_s), Week::B, 1, -1,
            2, 0);
        // The A Monday keeps every filled cell, so at 9:10 lesson 2 runs with 30 minutes left.
        row("the A week's texts", f, budapest(u"2026-12-21"_s, u"09:10:00"_s), Week::A, 0, 2, -1,
            30);
    }
    void schoolDayAtAMoment() {
        QFETCH(QString, timetable);
        QFETCH(QDateTime, at);
        QFETCH(int, week);
        QFETCH(int, today);
        QFETCH(int, now);
        QFETCH(int, next);
        QFETCH(int, minutesLeft);
        QVERIFY(at.isValid());
        // value_or(-1) turns the optional running and next lessons into the table's -1 for none.
        const SchoolDayState state = schoolDayAt(timetableNamed(timetable), at);
        QCOMPARE(int(state.week), week);
        QCOMPARE(state.today, today);
        QCOMPARE(state.nowLesson.value_or(-1), now);
        QCOMPARE(state.nextLesson.value_or(-1), next);
        QCOMPARE(state.minutesLeft, minutesLeft);
    }

    void weekShownFromSaturday_data() {
        QTest::addColumn<QString>("timetable");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("marked"); // the set the marks and the reminder go by
        const auto row = [](const char* name, const char* timetable, const QDateTime& at,
                            Week shown, Week marked) {
            QTest::newRow(name) << QString::fromLatin1(timetable) << at << int(shown)
                                << int(marked);
        };
        const char* c = "common";
        // 2026-12-14 … 20 is a B week, the next one an A week.
        row("Friday, last second", c, budapest(u"2026-12-18"_s, u"23:59:59"_s), Week::B, Week::B);
        row("Saturday 0:00", c, budapest(u"2026-12-19"_s, u"00:00:00"_s), Week::A, Week::B);
        row("Sunday, last second", c, budapest(u"2026-12-20"_s, u"23:59:59"_s), Week::A, Week::B);
        row("Monday 0:00", c, budapest(u"2026-12-21"_s, u"00:00:00"_s), Week::A, Week::A);
        // Saturday 2027-01-02 lies in the week of 2026-12-28, a B week, so it shows the coming A
        // week across the year boundary.
        row("Saturday of ISO week 53", c, budapest(u"2027-01-02"_s, u"10:00:00"_s), Week::A,
            Week::B);
        row("one week only", "one week", budapest(u"2026-12-19"_s, u"10:00:00"_s), Week::A,
            Week::A);
    }
    void weekShownFromSaturday() {
        QFETCH(QString, timetable);
        QFETCH(QDateTime, at);
        QFETCH(int, shown);
        QFETCH(int, marked);
        const Timetable named = timetableNamed(timetable);
        // Three views must agree: weekShownOn gives the shown set, schoolDayAt keeps the current
        // week, and dayOfShownWeek maps the date to a day whose weekOf is the shown week.
        QCOMPARE(int(weekShownOn(named, at.date())), shown);
        QCOMPARE(int(schoolDayAt(named, at).week), marked);
        QCOMPARE(int(weekOf(named, dayOfShownWeek(at.date()))), shown);
    }

    // A clock set back during the school day, by hand or by the network, gives no lesson's
    // reminder twice; the next day's lessons are reminded of again.
    void clockSetBackRepeatsNoReminder() {
        // Every cell has text, so with 5 minutes lesson 3 at 9:50 is due from 9:45 and lesson 2 at
        // 8:55 from 8:50.
        Timetable timetable = timetableNamed(u"common"_s);
        timetable.reminderMinutes = 5;
        const QDate monday(2026, 12, 14);
        // A single LessonReminders serves all calls, so it remembers which lessons it has already
        // given and on which day.
        LessonReminders reminders;
        QStringList given;
        // On Monday the clock goes 9:46, back to 8:51, forward to 9:46:30 and back to 8:52, then
        // 8:51 on Tuesday: lessons 3 and 2 are each given once on Monday, and lesson 2 again on
        // Tuesday, three messages in all.
        for (const auto& [date, time] : {std::pair{monday, QTime(9, 46)},
                                         {monday, QTime(8, 51)},
                                         {monday, QTime(9, 46, 30)},
                                         {monday, QTime(8, 52)},
                                         {monday.addDays(1), QTime(8, 51)}}) {
            // due returns a message only when a reminder is newly due; a moment in a window
            // already used gives nothing.
            if (const std::optional<QString> due = reminders.due(timetable, QDateTime(date, time)))
                given << *due;
        }
        QCOMPARE(given, QStringList({u"Következik: Óra (3. óra, 9:50)"_s,
                                     u"Következik: Óra (2. óra, 8:55)"_s,
                                     u"Következik: Óra (2. óra, 8:55)"_s}));
    }

    // A schedule the user typed may have lessons out of order: the next is the one starting
    // soonest, not the lowest number.
    void nextIsTheSoonestStart() {
        // Filled cells with two bell times set out of order: lesson 2 at 9:00 comes before lesson
        // 1 at 10:00, so at 8:00 lesson 2 is next.
        Timetable timetable;
        fillEveryCell(timetable);
        timetable.bells.lessons[1] = lesson(10, 0, 10, 45);
        timetable.bells.lessons[2] = lesson(9, 0, 9, 45);
        const SchoolDayState state = schoolDayAt(timetable, budapest(u"2026-12-14"_s, u"08:00"_s));
        QCOMPARE(state.nextLesson, std::optional<int>(2));
    }

    void reminderComesBeforeALessonWithText_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<int>("lesson"); // -1: none due
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, int minutes, const QDateTime& at, int lesson,
                            const QString& text) {
            QTest::newRow(name) << minutes << at << lesson << text;
        };
        // 2026-12-21 is an A week's Monday, 2026-12-14 a B week's.
        row("window opens", 3, budapest(u"2026-12-21"_s, u"09:47:00"_s), 3, u"Kémia"_s);
        // The window is half-open: for 9:50 with 3 minutes it opens at 9:47 exactly, includes
        // 9:49:59.999 and closes at 9:50.
        row("a second before it", 3, budapest(u"2026-12-21"_s, u"09:46:59"_s), -1, {});
        row("last moment", 3, budapest(u"2026-12-21"_s, u"09:49:59.999"_s), 3, u"Kémia"_s);
        row("started", 3, budapest(u"2026-12-21"_s, u"09:50:00"_s), -1, {});
        // With 15 minutes, lesson 3's window opens at 9:35 while lesson 2 runs until 9:40, and the
        // reminder is due anyway.
        row("during the lesson before", 15, budapest(u"2026-12-21"_s, u"09:36:00"_s), 3,
            u"Kémia"_s);
        // 7:58 falls in lesson 1's window, 7:57 to 8:00, on the A Monday where lesson 1 has text.
        row("before school", 3, budapest(u"2026-12-21"_s, u"07:58:00"_s), 1, u"Matek"_s);
        // Lesson 2 at 8:55 has no text, so 8:53 gives nothing.
        row("empty cell", 3, budapest(u"2026-12-21"_s, u"08:53:00"_s), -1, {});
        row("blanks only", 3, budapest(u"2026-12-21"_s, u"10:43:00"_s), -1, {});
        row("B week takes B texts", 3, budapest(u"2026-12-14"_s, u"09:48:00"_s), 3, u"Biológia"_s);
        row("B week, A text only", 3, budapest(u"2026-12-14"_s, u"07:58:00"_s), -1, {});
        row("Friday", 5, budapest(u"2026-12-25"_s, u"14:31:00"_s), 8, u"Tesi"_s);
        row("Saturday", 3, budapest(u"2026-12-26"_s, u"09:47:00"_s), -1, {});
        row("Sunday", 3, budapest(u"2026-12-27"_s, u"09:47:00"_s), -1, {});
        // reminderMinutes of 0 switches reminders off even inside what would be a window.
        row("off", 0, budapest(u"2026-12-21"_s, u"09:47:00"_s), -1, {});
    }
    void reminderComesBeforeALessonWithText() {
        QFETCH(int, minutes);
        QFETCH(QDateTime, at);
        QFETCH(int, lesson);
        QFETCH(QString, text);
        // The reminder carries the lesson, its text, the date, the day index with Monday as 0 and
        // the bell time, each checked against the moment.
        const std::optional<LessonReminder> due = reminderDue(withReminder(minutes), at);
        QCOMPARE(due.has_value(), lesson >= 0);
        if (!due)
            return;
        QCOMPARE(due->lesson, lesson);
        QCOMPARE(due->text, text);
        QCOMPARE(due->date, at.date());
        QCOMPARE(due->day, at.date().dayOfWeek() - 1);
        QCOMPARE(due->time, *BellSchedule::common().lessons[lesson]);
    }

    void clockTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time"); // null: refused
        QTest::addColumn<int>("fault");  // why it is refused
        // Faults are held as ints so the table can store them as a plain column.
        const int none = int(ClockFault::None);
        const int shape = int(ClockFault::Shape);
        const int hour = int(ClockFault::Hour);
        const int minute = int(ClockFault::Minute);
        // Accepted texts are one or two ASCII digits for the hour, a colon or a dot, and exactly
        // two minute digits; hour 24 and minutes from 60 get their own faults, and anything else,
        // such as a sign, a comma, other digit scripts or an empty text, is a shape fault.
        QTest::newRow("8:00") << u"8:00"_s << QTime(8, 0) << none;
        QTest::newRow("08:05") << u"08:05"_s << QTime(8, 5) << none;
        QTest::newRow("0:00") << u"0:00"_s << QTime(0, 0) << none;
        QTest::newRow("23:59") << u"23:59"_s << QTime(23, 59) << none;
        QTest::newRow("24:00") << u"24:00"_s << QTime() << hour;
        QTest::newRow("8:60") << u"8:60"_s << QTime() << minute;
        QTest::newRow("7:99") << u"7:99"_s << QTime() << minute;
        QTest::newRow("8:5") << u"8:5"_s << QTime() << shape;
        QTest::newRow("8:005") << u"8:005"_s << QTime() << shape;
        QTest::newRow("108:00") << u"108:00"_s << QTime() << shape;
        QTest::newRow(":00") << u":00"_s << QTime() << shape;
        QTest::newRow("8.00") << u"8.00"_s << QTime(8, 0) << none;
        QTest::newRow("11.50") << u"11.50"_s << QTime(11, 50) << none;
        QTest::newRow("24.00") << u"24.00"_s << QTime() << hour;
        QTest::newRow("8.5") << u"8.5"_s << QTime() << shape;
        QTest::newRow("dot and colon") << u"8:0.5"_s << QTime() << shape;
        QTest::newRow("comma") << u"8,00"_s << QTime() << shape;
        QTest::newRow("+8:00") << u"+8:00"_s << QTime() << shape;
        QTest::newRow("Arabic-Indic digits") << u"٨:٠٠"_s << QTime() << shape;
        QTest::newRow("empty") << QString() << QTime() << shape;
    }
    void clockTexts() {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        QFETCH(int, fault);
        // parseClock and clockFault must agree: a text gives either a time with no fault or no
        // time with the stated fault.
        QCOMPARE(parseClock(text).value_or(QTime()), time);
        QCOMPARE(int(clockFault(text)), fault);
        // Every accepted time must survive formatClock followed by parseClock unchanged.
        if (time.isValid())
            QCOMPARE(parseClock(formatClock(time)), time);
    }

    void lessonTimeTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written"); // empty: refused
        // A lesson time is two clock texts joined by one ASCII hyphen, with optional blanks; it is
        // written back with colons and no blanks or leading zeros. An end at or before the start,
        // 24:00, an en dash or a second hyphen refuses the whole text.
        QTest::newRow("plain") << u"8:00-8:45"_s << u"8:00-8:45"_s;
        QTest::newRow("blanks and zeros") << u"08:00 - 08:45"_s << u"8:00-8:45"_s;
        QTest::newRow("late") << u"22:15-23:59"_s << u"22:15-23:59"_s;
        QTest::newRow("end before start") << u"8:45-8:00"_s << QString();
        QTest::newRow("no length") << u"8:00-8:00"_s << QString();
        QTest::newRow("to 24:00") << u"23:15-24:00"_s << QString();
        QTest::newRow("bad minutes") << u"8:70-9:10"_s << QString();
        QTest::newRow("no dash") << u"8:00"_s << QString();
        QTest::newRow("two dashes") << u"8:00-8:45-9:00"_s << QString();
        QTest::newRow("en dash") << u"8:00–8:45"_s << QString();
        QTest::newRow("dots") << u"8.00-8.45"_s << u"8:00-8:45"_s;
        QTest::newRow("dot and colon") << u"11.50 - 12:35"_s << u"11:50-12:35"_s;
    }
    void lessonTimeTexts() {
        QFETCH(QString, text);
        QFETCH(QString, written);
        const std::optional<LessonTime> time = parseLessonTime(text);
        // A refused text is compared as an empty string, so one check covers both the parsing and
        // the written form.
        QCOMPARE(time ? formatLessonTime(*time) : QString(), written);
    }

    void scheduleProblems_data() {
        using Kind = ScheduleProblem::Kind;
        // Each row names the first problem firstProblem must find, as a kind and lesson index,
        // with -1 for none.
        QTest::addColumn<BellSchedule>("schedule");
        QTest::addColumn<int>("kind"); // -1: none
        QTest::addColumn<int>("lesson");
        const BellSchedule common = BellSchedule::common();
        const auto row = [](const char* name, const BellSchedule& schedule, int kind, int at) {
            QTest::newRow(name) << schedule << kind << at;
        };
        row("common", common, -1, -1);
        row("empty", BellSchedule(), -1, -1);
        // Lessons 0 and 9 set to their suggested times fit around lessons 1–8 without a problem.
        BellSchedule schedule = common;
        schedule.lessons[0] = common.suggestion(0);
        schedule.lessons[9] = common.suggestion(9);
        row("with lessons 0 and 9", schedule, -1, -1);
        schedule = {};
        schedule.lessons[0] = lesson(6, 45, 7, 30);
        row("lesson 0 only", schedule, -1, -1);
        // Missing lessons at the end are allowed: without lessons 7 and 8 there is no problem, but
        // removing 5 as well leaves a hole before 6, reported at lesson 5.
        schedule = common;
        schedule.lessons[7].reset();
        schedule.lessons[8].reset();
        row("fewer lessons", schedule, -1, -1);
        schedule.lessons[5].reset();
        row("a hole", schedule, int(Kind::Gap), 5);
        // A hole is reported even when only lesson 9 follows it: lesson 8 missing before a set
        // lesson 9 gives a gap at 8.
        schedule = common;
        schedule.lessons[8].reset();
        schedule.lessons[9] = lesson(16, 0, 16, 45);
        row("lesson 9 after a hole", schedule, int(Kind::Gap), 8);
        schedule = common;
        // An end before or equal to the start is reported at that lesson.
        schedule.lessons[3] = lesson(10, 35, 9, 50);
        row("end before start", schedule, int(Kind::EndNotAfterStart), 3);
        schedule.lessons[3] = lesson(9, 50, 9, 50);
        row("no length", schedule, int(Kind::EndNotAfterStart), 3);
        schedule = common;
        // Lesson 4 starting at 10:30 begins before lesson 3 ends at 10:35, reported at 4; a start
        // exactly at 10:35 is allowed.
        schedule.lessons[4] = lesson(10, 30, 11, 30);
        row("overlaps the one before", schedule, int(Kind::OverlapsPrevious), 4);
        schedule.lessons[4] = lesson(10, 35, 11, 20);
        row("starts as the one before ends", schedule, -1, -1);
        schedule = common;
        // Lesson 0 counts in the overlap check too: its 8:01 end runs into lesson 1's 8:00 start,
        // reported at lesson 1.
        schedule.lessons[0] = lesson(7, 30, 8, 1);
        row("lesson 0 into lesson 1", schedule, int(Kind::OverlapsPrevious), 1);
        schedule = common;
        // A null end time is reported as invalid at its own lesson.
        schedule.lessons[2] = LessonTime{QTime(8, 55), QTime()};
        row("no time of day", schedule, int(Kind::Invalid), 2);
    }
    void scheduleProblems() {
        QFETCH(BellSchedule, schedule);
        QFETCH(int, kind);
        QFETCH(int, lesson);
        const std::optional<ScheduleProblem> problem = firstProblem(schedule);
        QCOMPARE(problem.has_value(), kind >= 0);
        if (problem)
            QCOMPARE(*problem, (ScheduleProblem{ScheduleProblem::Kind(kind), lesson}));
    }

    void commonDayAndSuggestions() {
        // The common schedule has lessons 1–8 from 8:00 to 15:20, with 10-minute breaks except 20
        // minutes before lesson 5, and nothing in rows 0 and 9.
        const BellSchedule common = BellSchedule::common();
        QVERIFY(!common.isEmpty());
        QVERIFY(BellSchedule().isEmpty());
        QStringList written;
        for (const std::optional<LessonTime>& time : common.lessons)
            written << (time ? formatLessonTime(*time) : QString());
        QCOMPARE(written, QStringList({QString(), u"8:00-8:45"_s, u"8:55-9:40"_s, u"9:50-10:35"_s,
                                       u"10:45-11:30"_s, u"11:50-12:35"_s, u"12:45-13:30"_s,
                                       u"13:40-14:25"_s, u"14:35-15:20"_s, QString()}));
        using Suggested = std::optional<LessonTime>;
        // Suggested lessons last 45 minutes, 10 minutes from their neighbour: lesson 0 ends at
        // 7:50, ten minutes before 8:00, and lesson 9 starts at 15:30, ten after 15:20. An empty
        // schedule still suggests 15:30–16:15 for lesson 9.
        QCOMPARE(common.suggestion(0), Suggested(lesson(7, 5, 7, 50)));
        QCOMPARE(common.suggestion(9), Suggested(lesson(15, 30, 16, 15)));
        QCOMPARE(BellSchedule().suggestion(9), Suggested(lesson(15, 30, 16, 15)));
        // For a lesson already set, the suggestion is its own time.
        QCOMPARE(common.suggestion(4), common.lessons[4]);
        BellSchedule early = common;
        early.lessons[1] = lesson(7, 30, 8, 15);
        early.lessons[8] = lesson(23, 0, 23, 45);
        // Lesson 1 at 7:30 moves lesson 0's suggestion to 6:35–7:20. Lesson 8 ending at 23:45
        // would put lesson 9 at 23:55–0:40, past midnight, so none is given; lesson 1 at 0:30
        // would need a lesson 0 starting the evening before, so none either.
        QCOMPARE(early.suggestion(0), Suggested(lesson(6, 35, 7, 20)));
        QVERIFY(!early.suggestion(9)); // it would end after midnight
        early.lessons[1] = lesson(0, 30, 1, 15);
        QVERIFY(!early.suggestion(0));
        // Index 10 is past the last row and gives no suggestion.
        QVERIFY(!common.suggestion(10));
    }

    void rowsZeroAndNine_data() {
        QTest::addColumn<bool>("time");
        QTest::addColumn<QString>("textA");
        QTest::addColumn<QString>("textB");
        QTest::addColumn<bool>("switchedOff");
        QTest::addColumn<bool>("shown");
        // Rows 0 and 9 are shown when they have a bell time or a text in either week, unless
        // switched off, which hides them even with text.
        QTest::newRow("nothing") << false << QString() << QString() << false << false;
        QTest::newRow("a bell time") << true << QString() << QString() << false << true;
        QTest::newRow("a text") << false << u"Úszás"_s << QString() << false << true;
        QTest::newRow("a B week text") << false << QString() << u"Úszás"_s << false << true;
        QTest::newRow("a text, switched off") << false << u"Úszás"_s << QString() << true << false;
    }
    void rowsZeroAndNine() {
        QFETCH(bool, time);
        QFETCH(QString, textA);
        QFETCH(QString, textB);
        QFETCH(bool, switchedOff);
        QFETCH(bool, shown);
        // Each pass sets up only one of the two rows, so the other must stay hidden; rows 1–8 are
        // shown whatever is set.
        for (const int row : {0, 9}) {
            Timetable timetable;
            if (time)
                timetable.bells.lessons[row] = lesson(7, 5, 7, 50);
            // The texts go to Wednesday in the A week and Friday in the B week, so a text in any
            // cell of the row counts.
            timetable.text(Week::A, 2, row) = textA;
            timetable.text(Week::B, 4, row) = textB;
            timetable.rowSwitchedOff[row] = switchedOff;
            QCOMPARE(timetable.showsLesson(row), shown);
            QCOMPARE(timetable.showsLesson(9 - row), false);
            for (int always = 1; always <= 8; ++always)
                QVERIFY(timetable.showsLesson(always));
        }
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application, as no widgets are made here; the
// .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSchoolDay)
#include "tst_schoolday.moc"
