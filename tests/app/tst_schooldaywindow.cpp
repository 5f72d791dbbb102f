/*
 * Widget tests of the main window, TForm1, under a clock the test controls. m_clock points Clock's
 * source at m_now, so setNow followed by a direct call to Timer1Timer stands in for the window's
 * timer at any chosen moment. Each test hands a Timetable to showTimetable and checks geometry,
 * which week's texts the cells show, the week label, tray reminders and what the bell-times dialog
 * applies. The now and next marks are read back through the cells' accessible names and
 * descriptions. Dialogs are answered by a zero-delay timer that fires inside the dialog's modal
 * loop.
 */
#include "app/SchoolDayState.h"
#include "app/TForm1.h"
#include "app/bells/BellTimesDialog.h"
#include "appearance/style/LessonMark.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsLabel.h"
#include "appearance/style/TsPanel.h"
#include "appearance/window/TsSkinProvider.h"
#include "desktop/FirstPaint.h"
#include "desktop/TrayIcon.h"
#include "platform/Clock.h"
#include "platform/FilePaths.h"
#include "support/AppFixture.h"
#include "support/ReplacedSeam.h"
#include "support/ScriptedTray.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Monday 14 December 2026, an A week by the anchor below.
const QDate aMonday(2026, 12, 14);

// A one-week timetable on the common bells: Monday A has lessons 2 and 3, Monday B only lesson 3,
// and Wednesday A lesson 1, so Monday's lesson 1 is free and its day ends after lesson 3.
Timetable commonDay() {
    Timetable timetable;
    timetable.bells = BellSchedule::common();
    timetable.text(Week::A, 0, 2) = QStringLiteral("Magyar");
    timetable.text(Week::A, 0, 3) = QStringLiteral("Történelem");
    timetable.text(Week::B, 0, 3) = QStringLiteral("Rajz");
    timetable.text(Week::A, 2, 1) = QStringLiteral("Fizika");
    return timetable;
}

// The same texts as two weeks anchored on aMonday, so aMonday's week is A and the following week
// B.
Timetable twoWeeks() {
    Timetable timetable = commonDay();
    timetable.twoWeeks = true;
    timetable.anchorMonday = aMonday;
    return timetable;
}

QStringList itemTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << action->text();
    return texts;
}

// Where Tab goes from a widget: the next one in the focus chain that takes the focus by Tab.
QWidget* nextTabStop(QWidget* widget) {
    // Follows nextInFocusChain until a widget whose policy includes Qt::TabFocus; stopping when
    // the chain returns to the start keeps the loop finite if no other widget takes Tab.
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

// The cells with a mark, as "<name>: <words>".
QStringList marks(const TForm1& form) {
    QStringList found;
    // Walks every day and rows 0–9; cell returns null for rows 0 and 9 while they are not shown,
    // and those are skipped.
    for (int day = 0; day < TForm1::DayCount; ++day) {
        for (int lesson = 0; lesson <= 9; ++lesson) {
            const TsEdit* cell = form.cell(day, lesson);
            if (cell == nullptr || cell->lessonMark() == LessonMark::None)
                continue;
            // Only Now and Next reach this point, so anything not Now is written as next.
            const char* kind = cell->lessonMark() == LessonMark::Now ? "now" : "next";
            found << QStringLiteral("%1 %2: %3")
                         .arg(cell->accessibleName(), QLatin1String(kind),
                              cell->accessibleDescription());
        }
    }
    return found;
}
} // namespace

class TestSchoolDayWindow final : public QObject {
    Q_OBJECT

    AppFixture m_app;
    // The moment the window reads as now; built from a date and time with no zone, so local time.
    QDateTime m_now;
    // Hands Clock::setSource a lambda returning m_now, so the window's clock reads whatever setNow
    // last set.
    const ReplacedSeam<QDateTime> m_clock{&Clock::setSource, [this] { return m_now; }};

    void setNow(const QDate& date, const QTime& time) { m_now = QDateTime(date, time); }

private slots:
    // Each test starts at Monday noon; tests that need another moment call setNow themselves.
    void init() { setNow(aMonday, QTime(12, 0)); }

    void extraRows_data() {
        QTest::addColumn<bool>("zero");
        QTest::addColumn<bool>("nine");
        QTest::newRow("neither") << false << false;
        QTest::newRow("lesson 0") << true << false;
        QTest::newRow("lesson 9") << false << true;
        QTest::newRow("both") << true << true;
    }
    // The rows come with the timetable's lessons and take the places and order of the others;
    // the window grows about its middle and gives the rows back when they go, texts kept.
    void extraRows() {
        QFETCH(bool, zero);
        QFETCH(bool, nine);
        TForm1 form;
        form.Show();
        // Geometry before the extra rows arrive, against which the growth and the centring are
        // measured.
        const QRect before = form.geometry();
        const QRect firstCellBefore = form.H1->geometry();

        Timetable timetable;
        if (zero)
            timetable.text(Week::A, 0, 0) = QStringLiteral("Tesi");
        if (nine)
            timetable.text(Week::A, 4, 9) = QStringLiteral("Szakkör");
        form.showTimetable(timetable);

        // Each extra row adds 24 pixels to the client area, the window and every day panel, and
        // the window grows equally up and down so its centre stays put.
        const int rows = int(zero) + int(nine);
        QCOMPARE(form.clientArea()->height(), TForm1::ClientHeight + 24 * rows);
        QCOMPARE(form.height(), before.height() + 24 * rows);
        QCOMPARE(form.geometry().center().y() - before.center().y(), 0);
        // Row 0 takes H1's old place and pushes it down one row; row 9 starts right below P8.
        QCOMPARE(form.H1->geometry(), firstCellBefore.translated(0, zero ? 24 : 0));
        for (int day = 0; day < TForm1::DayCount; ++day) {
            QCOMPARE(form.panels()[day]->height(), 217 + 24 * rows);
            QCOMPARE(form.cell(day, 0) != nullptr, zero);
            QCOMPARE(form.cell(day, 9) != nullptr, nine);
        }
        if (zero) {
            // The new row 0 cell shows the timetable's text, is named by day and lesson, sits at
            // H1's old top-left, uses the skin section TABLEFT and is visible and read-only.
            QCOMPARE(form.cell(0, 0)->text(), QStringLiteral("Tesi"));
            QCOMPARE(form.cell(0, 0)->accessibleName(), QStringLiteral("Hétfő, 0. óra"));
            QCOMPARE(form.cell(0, 0)->geometry().topLeft(), firstCellBefore.topLeft());
            QCOMPARE(form.cell(0, 0)->SkinData.SkinSection(), QStringLiteral("TABLEFT"));
            QVERIFY(form.cell(0, 0)->isVisible());
            QVERIFY(form.cell(0, 0)->isReadOnly());
        }
        if (nine) {
            QCOMPARE(form.cell(4, 9)->text(), QStringLiteral("Szakkör"));
            QCOMPARE(form.cell(4, 9)->accessibleName(), QStringLiteral("Péntek, 9. óra"));
            QCOMPARE(form.cell(4, 9)->geometry().top(), form.P8->geometry().bottom() + 1);
        }
        // Tab: down each column, then the next column's top.
        QList<QWidget*> expected;
        // Expected Tab order: day by day and within a day from lesson 0 to 9, skipping rows that
        // are absent, so a column's last cell leads to the next column's first.
        for (int day = 0; day < TForm1::DayCount; ++day) {
            for (int lesson = 0; lesson <= 9; ++lesson) {
                if (form.cell(day, lesson) != nullptr)
                    expected << form.cell(day, lesson);
            }
        }
        for (qsizetype i = 1; i < expected.size(); ++i)
            QCOMPARE(nextTabStop(expected[i - 1]), expected[i]);

        // Switched off in the settings: the rows go, the window shrinks back, the texts stay.
        Timetable off = form.timetable();
        off.rowSwitchedOff[0] = off.rowSwitchedOff[9] = true;
        form.showTimetable(off);
        QCOMPARE(form.geometry(), before);
        QCOMPARE(form.cell(0, 0), nullptr);
        QCOMPARE(form.cell(4, 9), nullptr);
        QCOMPARE(form.timetable().text(Week::A, 0, 0), zero ? QStringLiteral("Tesi") : QString());
        QCOMPARE(form.timetable().text(Week::A, 4, 9),
                 nine ? QStringLiteral("Szakkör") : QString());
    }

    void writeProtectionReachesNewRows() {
        TForm1 form;
        // Write protection is turned off before row 0 exists; the new cells must follow that
        // state, and turning it on again must reach them too.
        form.ReadOnlyOffClick(nullptr);
        Timetable timetable;
        // A bell time for lesson 0 alone is enough to bring row 0.
        timetable.bells.lessons[0] = LessonTime{QTime(7, 5), QTime(7, 50)};
        form.showTimetable(timetable);
        QVERIFY(!form.cell(2, 0)->isReadOnly());
        form.ReadOnlyOnClick(nullptr);
        QVERIFY(form.cell(2, 0)->isReadOnly());
    }

    // The window shows this week's set and says which; "Másik hét" (F6) turns to the other one,
    // edits go to the set shown, and Monday 0:00 brings the new week's set.
    void twoWeeksShowThisWeekAndSwitch() {
        TForm1 form;
        // The window is shown and made active so the F6 key clicks reach it.
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // One week after the anchor is a B week, so showTimetable starts on the B set, with Rajz
        // in Monday's lesson 3 and the label "B hét".
        setNow(aMonday.addDays(7), QTime(8, 30)); // a B week
        form.showTimetable(twoWeeks());
        QCOMPARE(form.shownWeek(), Week::B);
        QCOMPARE(form.H3->text(), QStringLiteral("Rajz"));
        QVERIFY(form.weekLabel() != nullptr);
        QCOMPARE(form.weekLabel()->Caption, QStringLiteral("B hét"));
        QVERIFY(form.weekLabel()->isVisible());

        // An edit in the B set must survive the switch: after F6 the A set shows an empty H4, yet
        // timetable() still returns the typed text in the B week.
        form.H4->setText(QStringLiteral("Ének")); // typed into the B week
        QTest::keyClick(form.H1, Qt::Key_F6);
        QCOMPARE(form.shownWeek(), Week::A);
        QCOMPARE(form.weekLabel()->Caption, QStringLiteral("A hét"));
        QCOMPARE(form.H3->text(), QStringLiteral("Történelem"));
        QCOMPARE(form.H4->text(), QString());
        const Timetable collected = form.timetable();
        QCOMPARE(collected.text(Week::B, 0, 4), QStringLiteral("Ének"));
        QCOMPARE(collected.text(Week::A, 0, 3), QStringLiteral("Történelem"));

        // Sunday night in the B week, looking at A on purpose; Monday turns to an A week.
        setNow(aMonday.addDays(13), QTime(23, 59, 59));
        // At 23:59:59 on the B week's Sunday the window already shows the coming A week.
        form.Timer1Timer(nullptr);
        QCOMPARE(form.shownWeek(), Week::A);
        // F6 turns to B by hand; the tick at Monday 0:00 brings back the new week's set, A,
        // overriding that choice.
        QTest::keyClick(form.H1, Qt::Key_F6); // back to B, this week's
        setNow(aMonday.addDays(14), QTime(0, 0));
        form.Timer1Timer(nullptr);
        QCOMPARE(form.shownWeek(), Week::A);
        QCOMPARE(form.weekLabel()->Caption, QStringLiteral("A hét"));
    }

    void oneWeekHasNoWeekLabelNorKey() {
        TForm1 form;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // With one week there is no label, and F6 changes nothing.
        form.showTimetable(commonDay());
        QCOMPARE(form.weekLabel(), nullptr);
        QTest::keyClick(form.H1, Qt::Key_F6);
        QCOMPARE(form.shownWeek(), Week::A);
        QCOMPARE(form.H3->text(), QStringLiteral("Történelem"));
    }

    void windowMenuItems_data() {
        QTest::addColumn<bool>("twoWeeks");
        QTest::newRow("one week") << false;
        QTest::newRow("two weeks") << true;
    }
    void windowMenuItems() {
        QFETCH(bool, twoWeeks);
        TForm1 form;
        form.showTimetable(twoWeeks ? ::twoWeeks() : commonDay());
        QMenu menu;
        // The provider adds the program's items to a window menu; "Másik hét" appears only with
        // two weeks, before "Exportálás…", and triggering it on Monday of an A week shows B.
        form.Prov->AddToWindowMenu(&menu);
        QStringList expected = {"Indítás bejelentkezéskor", "Csengetési rend…"};
        if (twoWeeks)
            expected << "Másik hét";
        expected << "Exportálás…"; // the last of the program's own items
        QCOMPARE(itemTexts(menu), expected);
        if (twoWeeks) {
            menu.actions()[expected.indexOf("Másik hét")]->trigger();
            QCOMPARE(form.shownWeek(), Week::B);
        }
    }

    // "Csengetési rend…" applies what the dialog gives back: lesson 0's row, this week's set
    // (a B week here) with its label, and the marks by the new bell times.
    void settingsDialogIsApplied() {
        TForm1 form;
        form.Show();
        Timetable timetable;
        timetable.text(Week::B, 0, 3) = QStringLiteral("Úszás");
        form.showTimetable(timetable);
        QCOMPARE(form.cell(0, 0), nullptr);
        const QRect before = form.geometry();
        // The clock moves to Monday 7:00 of a B week, before lesson 0 starts.
        setNow(aMonday.addDays(7), QTime(7, 0)); // a B week, before lesson 0 (7:05)
        bool answered = false;
        // Once editSchoolDay's modal dialog runs, this turns lesson 0 on, chooses two weeks with
        // this week as B, notes whether OK is enabled and presses it; with no active dialog it
        // does nothing and answered stays false.
        QTimer::singleShot(0, &form, [&answered] {
            auto* dialog = qobject_cast<BellTimesDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            dialog->lessonSwitch(0)->setChecked(true);
            dialog->twoWeeksBox()->setChecked(true);
            dialog->weekBButton()->setChecked(true);
            answered = dialog->okButton()->isEnabled();
            dialog->okButton()->click();
        });
        form.editSchoolDay();
        QVERIFY(answered);
        // Applying the dialog adds row 0, grows the window by one 24-pixel row about its centre,
        // and shows the B set with its label and the Úszás text.
        QVERIFY(form.cell(0, 0) != nullptr);
        QCOMPARE(form.height(), before.height() + 24);
        QCOMPARE(form.geometry().center().y(), before.center().y());
        QCOMPARE(form.shownWeek(), Week::B);
        QCOMPARE(form.H3->text(), QStringLiteral("Úszás"));
        QCOMPARE(form.weekLabel()->Caption, QStringLiteral("B hét"));
        // Lesson 0 gets no mark while its cell is empty; once text is typed, the next tick marks
        // it as next.
        form.Timer1Timer(nullptr);
        QCOMPARE(form.cell(0, 0)->lessonMark(), LessonMark::None); // a free lesson 0
        form.cell(0, 0)->setText(QStringLiteral("Tesi"));
        form.Timer1Timer(nullptr);
        QCOMPARE(form.cell(0, 0)->lessonMark(), LessonMark::Next);
        const Timetable saved = form.timetable();
        QVERIFY(saved.twoWeeks);
        // The saved timetable is two-week and places today in a B week, as chosen in the dialog.
        QCOMPARE(weekOf(saved, m_now.date()), Week::B);
    }

    void lessonMarks_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("otherWeekShown");
        QTest::addColumn<QStringList>("expected");
        // Moments are a number of days after aMonday plus a time, seconds defaulting to 0.
        const auto at = [](int days, int h, int m, int s = 0) {
            return QDateTime(aMonday.addDays(days), QTime(h, m, s));
        };
        // Marks read back as "<cell name> now|next: <description>"; with two weeks the name
        // carries the week, and the description gives the lesson, its times and either the minutes
        // left or that it comes next.
        QTest::newRow("in lesson 2")
            << at(0, 9, 10) << false
            << QStringList{"Hétfő, 2. óra, A hét now: 2. óra, 8:55–9:40 – most tart, még 30 perc"};
        // One second left rounds up to one minute.
        QTest::newRow("last second of lesson 2")
            << at(0, 9, 39, 59) << false
            << QStringList{"Hétfő, 2. óra, A hét now: 2. óra, 8:55–9:40 – most tart, még 1 perc"};
        QTest::newRow("break before lesson 3")
            << at(0, 9, 45) << false
            << QStringList{"Hétfő, 3. óra, A hét next: 3. óra, 9:50–10:35 – következik"};
        QTest::newRow("before school on Wednesday")
            << at(2, 7, 0) << false
            << QStringList{"Szerda, 1. óra, A hét next: 1. óra, 8:00–8:45 – következik"};
        // Only cells with text: Monday's lesson 1 is free, the day is over after lesson 3.
        QTest::newRow("Monday 0:00, lesson 1 free")
            << at(0, 0, 0) << false
            << QStringList{"Hétfő, 2. óra, A hét next: 2. óra, 8:55–9:40 – következik"};
        QTest::newRow("in free lesson 1")
            << at(0, 8, 30) << false
            << QStringList{"Hétfő, 2. óra, A hét next: 2. óra, 8:55–9:40 – következik"};
        // Lesson 7 has bells but Monday has no text after lesson 3, so nothing is marked at 14:00,
        // after lesson 8 ends or on Saturday.
        QTest::newRow("in the empty lesson 7") << at(0, 14, 0) << false << QStringList{};
        QTest::newRow("after the last lesson") << at(0, 15, 20) << false << QStringList{};
        QTest::newRow("Saturday") << at(5, 9, 10) << false << QStringList{};
        // Marks appear only while this week's set is shown; after showOtherWeek no cell is marked.
        QTest::newRow("other week shown") << at(0, 9, 10) << true << QStringList{};
    }
    void lessonMarks() {
        QFETCH(QDateTime, now);
        QFETCH(bool, otherWeekShown);
        QFETCH(QStringList, expected);
        TForm1 form;
        form.showTimetable(twoWeeks());
        // The clock is set after showTimetable, so the marks checked are those of the tick below.
        m_now = now;
        if (otherWeekShown)
            form.showOtherWeek();
        form.Timer1Timer(nullptr);
        QCOMPARE(marks(form), expected);
    }

    // One mark at a time: it moves with the clock and goes when the settings take the bells away.
    void markFollowsTheClock() {
        TForm1 form;
        form.showTimetable(commonDay());
        // At 9:39 only lesson 2 is marked as running; at 9:40 it has ended, and the single mark
        // moves to lesson 3 as next.
        setNow(aMonday, QTime(9, 39));
        form.Timer1Timer(nullptr);
        QCOMPARE(marks(form).size(), 1);
        QVERIFY(marks(form).first().startsWith("Hétfő, 2. óra now"));
        setNow(aMonday, QTime(9, 40));
        form.Timer1Timer(nullptr);
        QCOMPARE(marks(form), QStringList{"Hétfő, 3. óra next: 3. óra, 9:50–10:35 – következik"});
        Timetable noBells = form.timetable();
        // Taking all bell times away clears the mark as soon as the timetable is shown, without
        // waiting for a tick.
        noBells.bells = BellSchedule();
        form.showTimetable(noBells);
        QCOMPARE(marks(form), QStringList{});
    }

    void reminderOncePerLessonAndOnlyInATray_data() {
        QTest::addColumn<bool>("tray");
        QTest::newRow("in a tray") << true;
        QTest::newRow("no tray") << false;
    }
    void reminderOncePerLessonAndOnlyInATray() {
        QFETCH(bool, tray);
        ScriptedTray scripted(tray);
        const ReplacedSeam firstPaint(&setFirstPaintFallback, [] { return 0; });
        TForm1 form;
        Timetable timetable = commonDay();
        timetable.reminderMinutes = 3;
        form.showTimetable(timetable);
        form.Show();
        // The spy records each message the tray icon shows; its second argument is the text.
        QSignalSpy shown(form.trayIcon(), &TrayIcon::messageShown);
        // Waits until the tray icon is visible before the clock steps begin.
        QTRY_VERIFY(form.trayIcon()->systemTrayIcon()->isVisible());
        // With 3 minutes, lesson 3's window opens at 9:47: 9:46:59 is too early, 9:47 gives the
        // reminder, 9:48 must not repeat it and 9:50 is the start itself, so exactly one message
        // is expected with a tray and none without.
        for (const QTime& time : {QTime(9, 46, 59), QTime(9, 47), QTime(9, 48), QTime(9, 50)}) {
            setNow(aMonday, time);
            form.Timer1Timer(nullptr);
        }
        if (!tray) {
            QCOMPARE(shown.size(), 0);
            return;
        }
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().at(1).toString(),
                 QStringLiteral("Következik: Történelem (3. óra, 9:50)"));
    }

    void reminderWhenStartedInsideItsMinutes_data() {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<int>("given");
        // The 5-minute window for lesson 3 runs from 9:45 to 9:50, so starting at 9:45 or 9:47
        // gives one balloon and starting at 9:50 none.
        QTest::newRow("as the minutes begin") << QTime(9, 45) << 1;
        QTest::newRow("inside them") << QTime(9, 47) << 1;
        QTest::newRow("the lesson started") << QTime(9, 50) << 0;
    }
    // Started at login at 9:45 for a 9:50 lesson with a 5-minute reminder: the balloon comes
    // once the first frame is out and the tray icon can show it.
    void reminderWhenStartedInsideItsMinutes() {
        QFETCH(QTime, start);
        QFETCH(int, given);
        ScriptedTray scripted(true);
        const ReplacedSeam firstPaint(&setFirstPaintFallback, [] { return 0; });
        TForm1 form;
        Timetable timetable = commonDay();
        timetable.reminderMinutes = 5;
        form.showTimetable(timetable);
        QStringList balloons;
        // Only balloons shown while the tray icon is visible count, so a reminder spent before the
        // icon could show it would be missed.
        connect(form.trayIcon(), &TrayIcon::messageShown, &form,
                [&form, &balloons](const QString&, const QString& text) {
                    if (form.trayIcon()->systemTrayIcon()->isVisible())
                        balloons << text;
                });
        setNow(aMonday, start);
        form.Show(); // its first frame shows the clock: the first tick comes before it
        QTRY_VERIFY(form.trayIcon()->systemTrayIcon()->isVisible());
        // One second later a tick runs by hand; by then the reminder due since the start must have
        // come exactly once.
        setNow(aMonday, start.addSecs(1));
        form.Timer1Timer(nullptr);
        QCOMPARE(balloons.size(), given);
        if (given > 0)
            QCOMPARE(balloons.first(), QStringLiteral("Következik: Történelem (3. óra, 9:50)"));
    }

    // From Saturday 0:00 the window shows the coming week's set, and "Ez a hét" chosen then is
    // the coming week; the marks turn over on Monday 0:00.
    void weekendShowsTheComingWeek() {
        TForm1 form;
        // The last second of the anchor week's Friday still shows A.
        setNow(aMonday.addDays(4), QTime(23, 59, 59)); // Friday of an A week
        form.showTimetable(twoWeeks());
        QCOMPARE(form.shownWeek(), Week::A);
        // Saturday 0:00 turns the shown set to the coming B week, with its texts and label, but
        // marks nothing: the current week is still A and Saturday has no lessons.
        setNow(aMonday.addDays(5), QTime(0, 0));
        form.Timer1Timer(nullptr);
        QCOMPARE(form.shownWeek(), Week::B);
        QCOMPARE(form.H3->text(), QStringLiteral("Rajz"));
        QCOMPARE(form.weekLabel()->Caption, QStringLiteral("B hét"));
        QCOMPARE(marks(form), QStringList{});
        // On Monday of the B week at 9:45 lesson 3 is marked next, and its cell name carries "B
        // hét".
        setNow(aMonday.addDays(7), QTime(9, 45));
        form.Timer1Timer(nullptr);
        QCOMPARE(form.shownWeek(), Week::B);
        QCOMPARE(marks(form),
                 QStringList{"Hétfő, 3. óra, B hét next: 3. óra, 9:50–10:35 – következik"});

        // Sunday of the B week: choosing "this week is A" means the coming one.
        setNow(aMonday.addDays(13), QTime(18, 0));
        form.Timer1Timer(nullptr);
        QCOMPARE(form.shownWeek(), Week::A);
        // The dialog answer picks B as this week; on a Sunday that means the coming Monday is B
        // and today A, and the shown set becomes B.
        QTimer::singleShot(0, &form, [] {
            auto* dialog = qobject_cast<BellTimesDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            dialog->weekBButton()->setChecked(true);
            dialog->okButton()->click();
        });
        form.editSchoolDay();
        QCOMPARE(weekOf(form.timetable(), aMonday.addDays(14)), Week::B);
        QCOMPARE(weekOf(form.timetable(), aMonday.addDays(13)), Week::A);
        QCOMPARE(form.shownWeek(), Week::B);
    }

    // After F6 the cells say which week they show to a reader too, and the window comes back
    // to this week's set when it is shown again after hiding and at midnight.
    void otherWeekIsNamedAndLeftAgain() {
        TForm1 form;
        form.showTimetable(twoWeeks());
        form.Show();
        // With two weeks each cell's accessible name ends with the week it shows, and
        // showOtherWeek changes it to the other week.
        QCOMPARE(form.H2->accessibleName(), QStringLiteral("Hétfő, 2. óra, A hét"));
        form.showOtherWeek();
        QCOMPARE(form.H2->accessibleName(), QStringLiteral("Hétfő, 2. óra, B hét"));
        QCOMPARE(form.P8->accessibleName(), QStringLiteral("Péntek, 8. óra, B hét"));

        // Hiding and showing again brings back this week's set, A, with its texts and names.
        form.Hide();
        QTRY_VERIFY(!form.isVisible());
        form.Show();
        QCOMPARE(form.shownWeek(), Week::A);
        QCOMPARE(form.H3->text(), QStringLiteral("Történelem"));
        QCOMPARE(form.H2->accessibleName(), QStringLiteral("Hétfő, 2. óra, A hét"));

        // A tick before midnight keeps the week chosen by hand; the tick at Tuesday 0:00 returns
        // to this week's set.
        form.showOtherWeek();
        setNow(aMonday, QTime(23, 59, 59));
        form.Timer1Timer(nullptr);
        QCOMPARE(form.shownWeek(), Week::B);
        setNow(aMonday.addDays(1), QTime(0, 0));
        form.Timer1Timer(nullptr);
        QCOMPARE(form.shownWeek(), Week::A);
        QCOMPARE(form.weekLabel()->Caption, QStringLiteral("A hét"));

        // One week: the names stay as they always were.
        form.showTimetable(commonDay());
        QCOMPARE(form.H2->accessibleName(), QStringLiteral("Hétfő, 2. óra"));
    }
};

// QTEST_MAIN provides the application the widgets need; the .moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestSchoolDayWindow)
#include "tst_schooldaywindow.moc"
