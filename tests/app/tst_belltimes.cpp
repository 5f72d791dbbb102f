/*
 * Tests the bell-times dialog and its TimeField through the dialog's public accessors. Most tests
 * build a BellTimesDialog over a Timetable and a fixed Wednesday, change its widgets, and read the
 * result back with writeTo into a Timetable. enterWritesEscLeaves instead goes through
 * editSchoolDaySettings, which blocks while the dialog is open, so its answers come from a timer
 * running inside the dialog's own event loop. pictures draws the dialog in each built-in skin, and
 * only when KVALTOR_SHOTS is set.
 */
#include "Resources.h"
#include "app/SchoolDayState.h"
#include "app/Timetable.h"
#include "app/bells/BellTimesDialog.h"
#include "app/bells/TimeField.h"
#include "appearance/SkinWiring.h"
#include "appearance/TsSkinManager.h"
#include "appearance/style/TsSkinStyle.h"
#include "appearance/window/DialogSkinner.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Answers the dialog editSchoolDaySettings opens, once it shows.
void whenDialogShows(const std::function<void(BellTimesDialog&)>& answer) {
    // The timer is parented to the application so it outlives this call, and it ticks every 10 ms
    // because the modal dialog's event loop keeps running timers while editSchoolDaySettings
    // waits.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        // Until the dialog is shown modally there is no matching modal widget, and the tick simply
        // waits for the next one.
        auto* dialog = qobject_cast<BellTimesDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        // The timer is stopped before answering, so the answer runs once even though its key
        // clicks may close the dialog; deleteLater frees the timer after control returns to an
        // event loop.
        timer->stop();
        timer->deleteLater();
        answer(*dialog);
    });
    timer->start();
}

// A fixed date keeps the week-anchor results the same whatever day the tests run. Its Monday is 14
// December, and the Monday before that is 7 December.
const QDate wednesday(2026, 12, 16);

// With the common schedule as bells, every field starts filled and the dialog starts valid.
Timetable commonDay() {
    Timetable timetable;
    timetable.bells = BellSchedule::common();
    return timetable;
}

} // namespace

class TestBellTimes final : public QObject {
    Q_OBJECT

private slots:
    // Up and Down step five minutes and Shift+Up one. The time stops at 0:00 and 23:59 instead of
    // wrapping, an empty bare field starts at 8:00, and text that does not parse is left as typed.
    // For example, 9:00 Down gives 8:55 across the hour.
    void arrowsMoveTheTime_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after");
        QTest::newRow("up") << "8:00" << int(Qt::Key_Up) << 0 << "8:05";
        QTest::newRow("down over the hour") << "9:00" << int(Qt::Key_Down) << 0 << "8:55";
        QTest::newRow("shift up") << "8:00" << int(Qt::Key_Up) << int(Qt::ShiftModifier) << "8:01";
        QTest::newRow("not before midnight") << "0:02" << int(Qt::Key_Down) << 0 << "0:00";
        QTest::newRow("not past the day") << "23:58" << int(Qt::Key_Up) << 0 << "23:59";
        QTest::newRow("empty starts") << "" << int(Qt::Key_Up) << 0 << "8:00";
        QTest::newRow("bad stays") << "8:7" << int(Qt::Key_Up) << 0 << "8:7";
    }
    void arrowsMoveTheTime() {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        // The field is given a parent but is never shown; the key click is sent straight to it.
        QWidget parent;
        TimeField field(&parent);
        field.setText(before);
        QTest::keyClick(&field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(field.text(), after);
    }

    // A timetable without bell times is offered the common day greyed, not as times: OK with
    // no change, or with only the two weeks ticked, leaves it without; the button takes it, and
    // the arrows start from it. Lessons 0 and 9 start switched off.
    void emptyScheduleOffersTheCommonOne() {
        Timetable timetable;
        BellTimesDialog dialog(nullptr, timetable, wednesday);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Csengetési rend"));
        const BellSchedule common = BellSchedule::common();
        for (int lesson = 1; lesson <= 8; ++lesson) {
            QVERIFY(common.lessons[lesson].has_value());
            QVERIFY(dialog.startField(lesson)->text().isEmpty());
            QVERIFY(dialog.endField(lesson)->text().isEmpty());
            QCOMPARE(dialog.startField(lesson)->placeholderText(),
                     TimeField::format(common.lessons[lesson]->start));
            QCOMPARE(dialog.endField(lesson)->placeholderText(),
                     TimeField::format(common.lessons[lesson]->end));
        }
        for (const int lesson : {0, 9}) {
            QVERIFY(!dialog.lessonSwitch(lesson)->isChecked());
            QVERIFY(!dialog.startField(lesson)->isEnabled());
            QVERIFY(dialog.startField(lesson)->text().isEmpty());
        }
        QVERIFY(dialog.okButton()->isEnabled());
        // With two weeks unticked the A/B buttons are disabled, and with the reminder unticked so
        // is its spin box, whose value is still 3 minutes.
        QVERIFY(!dialog.weekAButton()->isEnabled());
        QVERIFY(!dialog.reminderMinutes()->isEnabled());
        QCOMPARE(dialog.reminderMinutes()->value(), 3);

        // Ticking two weeks alone changes no bells: writeTo stores twoWeeks but leaves bells
        // empty, since the placeholders never became text.
        dialog.twoWeeksBox()->setChecked(true);
        dialog.writeTo(timetable);
        QVERIFY(timetable.bells.isEmpty());
        QVERIFY(timetable.twoWeeks);

        // An arrow in an empty field starts from its placeholder, here lesson 3's common start,
        // and not from 8:00 as a bare TimeField does.
        QTest::keyClick(dialog.startField(3), Qt::Key_Up);
        QCOMPARE(dialog.startField(3)->text(), TimeField::format(common.lessons[3]->start));
        // The usual-day button turns every placeholder into text, after which writeTo stores a
        // schedule equal to BellSchedule::common().
        dialog.usualDayButton()->click();
        for (int lesson = 1; lesson <= 8; ++lesson)
            QCOMPARE(dialog.endField(lesson)->text(),
                     TimeField::format(common.lessons[lesson]->end));
        QVERIFY(dialog.okButton()->isEnabled());
        dialog.writeTo(timetable);
        QVERIFY(timetable.bells == common);
    }

    // A field that cannot belong to a schedule says why beside it, each fault in a word of its
    // own, and OK waits for a sound one.
    void faultsAreShownAtTheirField_data() {
        // Each row types text into one field of the common day and names the lesson whose label
        // should show the word. Lesson 2 starts at 8:55 in the common day, so an end of 8:50 lies
        // before it and 8:55 gives zero minutes. A lesson 3 start of 9:30 falls inside lesson 2,
        // which ends at 9:40. Clearing only the start of lesson 4 or 8 leaves half a row.
        QTest::addColumn<int>("lesson");
        QTest::addColumn<bool>("atEnd");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("faultLesson");
        QTest::addColumn<QString>("word");
        QTest::newRow("24:00") << 8 << true << "24:00" << 8 << "24:00 előtt";
        QTest::newRow("7:99") << 1 << false << "7:99" << 1 << "perc: 00–59";
        QTest::newRow("not a time") << 2 << false << "kilenc" << 2 << "óó:pp";
        QTest::newRow("one minute digit") << 2 << false << "8:5" << 2 << "óó:pp";
        QTest::newRow("end before start") << 2 << true << "8:50" << 2 << "a vége előtte van";
        QTest::newRow("no length") << 2 << true << "8:55" << 2 << "0 perc hosszú";
        QTest::newRow("overlap") << 3 << false << "9:30" << 3 << "átfedés";
        QTest::newRow("half a row") << 4 << false << "" << 4 << "hiányzik";
        QTest::newRow("half of the last row") << 8 << false << "" << 8 << "hiányzik";
    }
    void faultsAreShownAtTheirField() {
        QFETCH(int, lesson);
        QFETCH(bool, atEnd);
        QFETCH(QString, text);
        QFETCH(int, faultLesson);
        QFETCH(QString, word);
        BellTimesDialog dialog(nullptr, commonDay(), wednesday);
        QVERIFY(dialog.okButton()->isEnabled());
        TimeField* field = atEnd ? dialog.endField(lesson) : dialog.startField(lesson);
        // The old text is kept so that putting it back can be checked to clear the fault.
        const QString before = field->text();
        field->setText(text);
        QCOMPARE(dialog.faultLabel(faultLesson)->text(), word);
        // The fault word also joins the accessible description after an en dash, so a screen
        // reader says it with the field's name.
        QCOMPARE(field->accessibleDescription(),
                 field->accessibleName() + QStringLiteral(" – ") + word);
        QVERIFY(!dialog.okButton()->isEnabled());
        QVERIFY(!dialog.isValid());
        // Only the faulty lesson's label shows a word; each of the ten rows 0 to 9 is checked.
        for (int other = 0; other <= 9; ++other)
            if (other != faultLesson)
                QVERIFY(dialog.faultLabel(other)->text().isEmpty());
        // Mended, the word goes and OK comes back.
        field->setText(before);
        QVERIFY(dialog.faultLabel(faultLesson)->text().isEmpty());
        QCOMPARE(field->accessibleDescription(), field->accessibleName());
        QVERIFY(dialog.okButton()->isEnabled());
    }

    // Both ways a Hungarian writes a time are taken; what is kept is the time.
    void timesWithDotOrColon_data() {
        // The written column is what formatLessonTime makes of the stored lesson: a colon, the
        // hour without a leading zero, and the common end left as it was. For example, lesson 5
        // becomes 11:50-12:35 whichever separator was typed.
        QTest::addColumn<int>("lesson");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written"); // as the file gets it
        QTest::newRow("dot") << 5 << "11.50"
                             << "11:50-12:35";
        QTest::newRow("colon") << 5 << "11:50"
                               << "11:50-12:35";
        QTest::newRow("leading zero and dot") << 2 << "08.50"
                                              << "8:50-9:40";
    }
    void timesWithDotOrColon() {
        QFETCH(int, lesson);
        QFETCH(QString, text);
        QFETCH(QString, written);
        BellTimesDialog dialog(nullptr, commonDay(), wednesday);
        dialog.startField(lesson)->setText(text);
        QVERIFY(dialog.faultLabel(lesson)->text().isEmpty());
        QVERIFY(dialog.okButton()->isEnabled());
        // A fresh Timetable receives the contents, so the comparison sees only what writeTo
        // stores.
        Timetable timetable;
        dialog.writeTo(timetable);
        QCOMPARE(formatLessonTime(*timetable.bells.lessons[lesson]), written);
    }

    // A whole row left empty between filled ones is missing; the last rows may go.
    void emptyRows() {
        BellTimesDialog dialog(nullptr, commonDay(), wednesday);
        // Clearing all of lesson 4 while 5 to 8 are still filled leaves a gap in the day, which is
        // a fault.
        dialog.startField(4)->clear();
        dialog.endField(4)->clear();
        QCOMPARE(dialog.faultLabel(4)->text(), QStringLiteral("hiányzik"));
        QVERIFY(!dialog.okButton()->isEnabled());
        // Once every row after it is empty too, lesson 3 is simply the last lesson: the fault
        // goes, and writeTo stores lessons up to 3 only.
        for (int lesson = 5; lesson <= 8; ++lesson) {
            dialog.startField(lesson)->clear();
            dialog.endField(lesson)->clear();
        }
        QVERIFY(dialog.faultLabel(4)->text().isEmpty());
        QVERIFY(dialog.okButton()->isEnabled());
        Timetable written;
        dialog.writeTo(written);
        QVERIFY(written.bells.lessons[3].has_value());
        QVERIFY(!written.bells.lessons[4].has_value());
    }

    // Lessons 0 and 9 switched on come with times a break away from lessons 1 and 8; switched
    // off, their times go, and a row whose cells hold text is kept switched off.
    void lessonsZeroAndNine() {
        Timetable timetable;
        // Week B, day 2, row 0 holds text, so lesson 0's row has content that switching it off
        // must not lose.
        timetable.text(Week::B, 2, 0) = QStringLiteral("Tesi");
        timetable.bells = BellSchedule::common();
        timetable.bells.lessons[0] = LessonTime{QTime(6, 45), QTime(7, 30)};
        // With a time for lesson 0 the timetable shows that row, and the dialog opens with it
        // switched on.
        QVERIFY(timetable.showsLesson(0));
        BellTimesDialog dialog(nullptr, timetable, wednesday);
        QVERIFY(dialog.lessonSwitch(0)->isChecked());
        QCOMPARE(dialog.startField(0)->text(), QStringLiteral("6:45"));

        // Switching 9 on fills it from lesson 8's end: a start 10 minutes later and an end 55
        // minutes later, so an end of 15:00 would give 15:10-15:55.
        dialog.lessonSwitch(9)->setChecked(true);
        const QTime lastEnd = *TimeField::parse(dialog.endField(8)->text());
        QCOMPARE(dialog.startField(9)->text(), TimeField::format(lastEnd.addSecs(10 * 60)));
        QCOMPARE(dialog.endField(9)->text(), TimeField::format(lastEnd.addSecs(55 * 60)));
        QVERIFY(dialog.okButton()->isEnabled());
        dialog.lessonSwitch(0)->setChecked(false);
        QVERIFY(dialog.startField(0)->text().isEmpty());

        // written starts as a copy of timetable so that its cell text is there to check after
        // writeTo.
        Timetable written = timetable;
        dialog.writeTo(written);
        QVERIFY(!written.bells.lessons[0].has_value());
        QVERIFY(written.rowSwitchedOff[0]);
        QVERIFY(written.bells.lessons[9].has_value());
        QVERIFY(!written.rowSwitchedOff[9]);
        QCOMPARE(written.text(Week::B, 2, 0), QStringLiteral("Tesi"));

        // Switched on again: a break before lesson 1.
        dialog.lessonSwitch(0)->setChecked(true);
        // Lesson 0 comes back mirroring lesson 9: it ends 10 minutes before lesson 1 starts and
        // begins 55 minutes before it.
        const QTime first = *TimeField::parse(dialog.startField(1)->text());
        QCOMPARE(dialog.endField(0)->text(), TimeField::format(first.addSecs(-10 * 60)));
        QCOMPARE(dialog.startField(0)->text(), TimeField::format(first.addSecs(-55 * 60)));
        // Switched on with its times cleared, the row is missing them.
        dialog.startField(0)->clear();
        dialog.endField(0)->clear();
        QCOMPARE(dialog.faultLabel(0)->text(), QStringLiteral("hiányzik"));
        QVERIFY(!dialog.okButton()->isEnabled());
    }

    // "Ez a hét" fixes the anchor Monday from today; an anchor left as it was stays as written.
    void weekAnchor_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("oldAnchor"); // invalid: one week until now
        QTest::addColumn<bool>("chooseB");
        QTest::addColumn<QDate>("anchor");
        // With today on Wednesday 16 December, choosing A anchors on this Monday, 14 December, and
        // choosing B anchors a week earlier, on 7 December, so this week counts as the second. A
        // Sunday belongs to the week before it and a Monday to its own. An old anchor of 30
        // November lies two weeks back, so today is already A and the anchor stays. 23 November
        // lies three weeks back, so today is already B. Choosing B over 30 November moves the
        // anchor to 7 December.
        QTest::newRow("A on a Wednesday") << wednesday << QDate() << false << QDate(2026, 12, 14);
        QTest::newRow("B on a Wednesday") << wednesday << QDate() << true << QDate(2026, 12, 7);
        QTest::newRow("A on a Sunday")
            << QDate(2026, 12, 20) << QDate() << false << QDate(2026, 12, 14);
        QTest::newRow("B on a Monday")
            << QDate(2026, 12, 14) << QDate() << true << QDate(2026, 12, 7);
        QTest::newRow("A kept as written")
            << wednesday << QDate(2026, 11, 30) << false << QDate(2026, 11, 30);
        QTest::newRow("B kept as written")
            << wednesday << QDate(2026, 11, 23) << true << QDate(2026, 11, 23);
        QTest::newRow("A turned to B")
            << wednesday << QDate(2026, 11, 30) << true << QDate(2026, 12, 7);
    }
    void weekAnchor() {
        QFETCH(QDate, today);
        QFETCH(QDate, oldAnchor);
        QFETCH(bool, chooseB);
        QFETCH(QDate, anchor);
        Timetable timetable;
        // An invalid old anchor stands for a one-week timetable and a valid one for two weeks
        // anchored there.
        timetable.twoWeeks = oldAnchor.isValid();
        timetable.anchorMonday = oldAnchor;
        BellTimesDialog dialog(nullptr, timetable, today);
        QCOMPARE(dialog.twoWeeksBox()->isChecked(), timetable.twoWeeks);
        // The A/B buttons open on the week weekOf gives for today, so choosing the same letter
        // again leaves the written anchor as it was.
        if (timetable.twoWeeks)
            QCOMPARE(dialog.weekBButton()->isChecked(), weekOf(timetable, today) == Week::B);
        dialog.twoWeeksBox()->setChecked(true);
        QVERIFY(dialog.weekAButton()->isEnabled());
        (chooseB ? dialog.weekBButton() : dialog.weekAButton())->setChecked(true);
        dialog.writeTo(timetable);
        QVERIFY(timetable.twoWeeks);
        QCOMPARE(timetable.anchorMonday, anchor);
        // Whatever anchor is stored, weekOf must then name the chosen letter for today.
        QCOMPARE(weekOf(timetable, today), chooseB ? Week::B : Week::A);
    }

    // Enter is OK and writes everything back; Esc is Mégse and leaves the timetable as it was.
    void enterWritesEscLeaves() {
        Timetable timetable;
        timetable.text(Week::A, 0, 1) = QStringLiteral("Matek");
        const Timetable before = timetable;

        // The answer is queued before editSchoolDaySettings blocks, and it runs from inside the
        // dialog's event loop.
        whenDialogShows([](BellTimesDialog& dialog) {
            dialog.reminderBox()->setChecked(true);
            dialog.startField(3)->setText(QStringLiteral("9:30"));
            // While a fault shows, Return leaves the dialog open. Esc then makes
            // editSchoolDaySettings return false, and even the reminder tick made before it is not
            // kept.
            QTest::keyClick(dialog.startField(3), Qt::Key_Return); // refused: an overlap
            QVERIFY(dialog.isVisible());
            QTest::keyClick(dialog.startField(3), Qt::Key_Escape);
        });
        QVERIFY(!editSchoolDaySettings(nullptr, timetable, wednesday));
        QVERIFY(timetable == before);

        // Week B this Wednesday gives an anchor of 7 December. The usual day plus one Up on lesson
        // 1's start gives the common schedule with lesson 1 starting five minutes later.
        whenDialogShows([](BellTimesDialog& dialog) {
            dialog.reminderBox()->setChecked(true);
            dialog.reminderMinutes()->setValue(5);
            dialog.twoWeeksBox()->setChecked(true);
            dialog.weekBButton()->setChecked(true);
            dialog.usualDayButton()->click();
            dialog.startField(1)->setFocus();
            // Up moves lesson 1's start by five minutes, as in arrowsMoveTheTime; Return then
            // accepts, since no fault shows.
            QTest::keyClick(dialog.startField(1), Qt::Key_Up);
            QTest::keyClick(dialog.startField(1), Qt::Key_Return);
        });
        QVERIFY(editSchoolDaySettings(nullptr, timetable, wednesday));
        QCOMPARE(timetable.reminderMinutes, 5);
        QVERIFY(timetable.twoWeeks);
        QCOMPARE(timetable.anchorMonday, QDate(2026, 12, 7));
        BellSchedule expected = BellSchedule::common();
        expected.lessons[1]->start = expected.lessons[1]->start.addSecs(5 * 60);
        QVERIFY(timetable.bells == expected);
        // Cell text and row switches pass through the dialog untouched.
        QCOMPARE(timetable.text(Week::A, 0, 1), QStringLiteral("Matek"));
        QVERIFY(timetable.rowSwitchedOff == before.rowSwitchedOff);
    }

    // Every field has a name a screen reader says, and Tab walks them top to bottom.
    void namesAndTabOrder() {
        BellTimesDialog dialog(nullptr, Timetable(), wednesday);
        // Both extra lessons and both boxes are switched on first, so the fields they govern are
        // in their enabled state while names are gathered.
        dialog.lessonSwitch(0)->setChecked(true);
        dialog.lessonSwitch(9)->setChecked(true);
        dialog.twoWeeksBox()->setChecked(true);
        dialog.reminderBox()->setChecked(true);
        QStringList order;
        QWidget* widget = dialog.lessonSwitch(0);
        // The focus chain is circular: the walk follows nextInFocusChain from lesson 0's switch
        // until it comes back there, with 200 steps as a bound.
        for (int step = 0; step < 200; ++step) {
            // A spin box's own line edit is part of it.
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->parentWidget() == &dialog)
                order << (widget->accessibleName().isEmpty() ? widget->property("text").toString()
                                                             : widget->accessibleName());
            widget = widget->nextInFocusChain();
            if (widget == dialog.lessonSwitch(0))
                break;
        }
        // Lesson 0's switch comes first, then start and end for each lesson, with lesson 9's
        // switch just before its row, then the controls below down to OK and Mégse.
        QStringList expected{QStringLiteral("0. óra")};
        for (int lesson = 0; lesson <= 9; ++lesson) {
            if (lesson == 9)
                expected << QStringLiteral("9. óra");
            expected << QStringLiteral("%1. óra kezdete").arg(lesson)
                     << QStringLiteral("%1. óra vége").arg(lesson);
        }
        expected << QStringLiteral("Szokásos csengetési rend") << QStringLiteral("Kéthetes órarend")
                 << QStringLiteral("Ez a hét: A hét") << QStringLiteral("Ez a hét: B hét")
                 << QStringLiteral("Jelzés óra előtt")
                 << QStringLiteral("Jelzés ennyi perccel óra előtt") << QStringLiteral("OK")
                 << QStringLiteral("Mégse");
        QCOMPARE(order, expected);
    }

    // Not a check: with KVALTOR_SHOTS naming a folder, the dialog as the program shows it in
    // each skin, with a fault showing, to be looked at.
    void pictures() {
        const QString folder = qEnvironmentVariable("KVALTOR_SHOTS");
        if (folder.isEmpty())
            QSKIP("KVALTOR_SHOTS names no folder to draw into");
        // Resources, skin style and dialog skinning are installed here, so the dialog is drawn
        // skinned rather than in the plain style.
        initKvaltorResources();
        installSkinStyle(*qApp);
        installDialogSkinning(*qApp);
        // An empty temporary folder as SkinDirectory keeps any user skins out, leaving only the
        // built-in ones.
        QTemporaryDir noUserSkins;
        TsSkinManager manager(nullptr);
        manager.SkinDirectory = noUserSkins.path();
        manager.InternalSkins = TsSkinManager::builtInSkins();
        // The manager is tied to the style for these pictures, and the call with nullptr at the
        // end undoes it.
        paintSkinsOf(&manager, *skinStyleOf(nullptr));
        const std::pair<const char*, const char*> skins[] = {
            {"Alu", "Alu"}, {"Fa", "Fa"}, {"KékÜveg", "KekUveg"}};
        for (const auto& [name, fileName] : skins) {
            manager.setSkinName(QString::fromUtf8(name));
            // As a file without bell times opens it, and with a fault of each kind typed.
            for (const bool faults : {false, true}) {
                Timetable timetable = faults ? commonDay() : Timetable();
                timetable.reminderMinutes = 3;
                BellTimesDialog dialog(nullptr, timetable, wednesday);
                // The typed text gives, among others, a bad minute (7:99), lesson 2 ending at 8:30
                // before its 8:55 start, a 9:30 overlap, an accepted dot time (11.50) and 24:00
                // past the day. Lesson 0 switched on adds a filled extra row.
                if (faults) {
                    dialog.lessonSwitch(0)->setChecked(true);
                    dialog.startField(1)->setText(QStringLiteral("7:99"));
                    dialog.endField(2)->setText(QStringLiteral("8:30"));
                    dialog.startField(3)->setText(QStringLiteral("9:30"));
                    dialog.startField(5)->setText(QStringLiteral("11.50"));
                    dialog.endField(6)->setText(QStringLiteral("12:45"));
                    dialog.endField(8)->setText(QStringLiteral("24:00"));
                }
                dialog.show();
                QVERIFY(QTest::qWaitForWindowExposed(&dialog));
                // A field gets focus so the picture shows a focused one, and the 300 ms wait gives
                // painting time to settle.
                dialog.startField(faults ? 5 : 1)->setFocus();
                QTest::qWait(300);
                const QString shot = QStringLiteral("%1/bells-%2%3")
                                         .arg(folder, QLatin1String(fileName),
                                              faults ? QStringLiteral("-faults") : QString());
                // The grab holds the dialog alone. With KVALTOR_SHOTS_SCREEN set, the import tool
                // also saves the root window beside it, and its exit status is not checked.
                QVERIFY(dialog.grab().save(shot + QStringLiteral(".png")));
                // Under a real window manager, the whole screen as well.
                if (qEnvironmentVariableIsSet("KVALTOR_SHOTS_SCREEN"))
                    QProcess::execute(QStringLiteral("import"),
                                      {QStringLiteral("-window"), QStringLiteral("root"),
                                       shot + QStringLiteral("-screen.png")});
            }
        }
        paintSkinsOf(nullptr, *skinStyleOf(nullptr));
    }
};

// QTEST_MAIN makes the QApplication that the dialogs and whenDialogShows' use of qApp need.
QTEST_MAIN(TestBellTimes)
#include "tst_belltimes.moc"
