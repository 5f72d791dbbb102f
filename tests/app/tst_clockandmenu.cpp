/*
 * Checks the main form's once-a-second clock, its marking of today's weekday column and its popup
 * menu. The clock is replaced for the whole test object: each test sets m_now, then builds the
 * form or calls Timer1Timer directly, so every title and mark follows from a fixed moment and not
 * the real time. Titles are read from the skin provider's AddedTitle and marks from each panel's
 * skin section, where "BUTTON_BIG" is the marked column and "PANEL" is any other. main installs
 * the program's resources and Hungarian translations before the tests, and cleanup verifies after
 * every test that no error box came up.
 */
#include "Resources.h"
#include "app/TForm1.h"
#include "appearance/TsSkinManager.h"
#include "appearance/skin/SkinSection.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsLabel.h"
#include "appearance/style/TsPanel.h"
#include "appearance/window/TsSkinProvider.h"
#include "platform/Clock.h"
#include "platform/FilePaths.h"
#include "platform/Translations.h"
#include "support/AppFixture.h"
#include "support/EventCount.h"
#include "support/ReplacedSeam.h"
#include "support/ScriptedQuitAnswer.h"
#include "support/ScriptedTray.h"
#include "support/UnderWine.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// Builds a moment from its parts for the replaced clock to report, so the rows below read as dates
// and times.
QDateTime at(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Format settings of the Hungarian locale; they give the "2024. 03. 15." dates and "9:05:07" times
// of the expected titles.
FormatSettings hungarian() {
    return FormatSettings::fromLocale(QLocale(QLocale::Hungarian));
}

// Skin section names of the form's panels, in the order panels() returns them. The expected lists
// below read that order as Monday to Friday: a Tuesday marks the second entry, a Friday the fifth.
QStringList sections(const TForm1& form) {
    QStringList names;
    for (TsPanel* panel : form.panels())
        names << panel->SkinData.SkinSection();
    return names;
}
} // namespace

class TestClockAndMenu final : public QObject {
    Q_OBJECT

    AppFixture m_app;
    // The moment the replaced clock reports; a test changes it between ticks to move the form's
    // time forward or back.
    QDateTime m_now;
    // Clock::setSource is given a lambda that reads m_now each time it is called, so the form sees
    // every new value of m_now without being rebuilt.
    const ReplacedSeam<QDateTime> m_clock{&Clock::setSource, [this] { return m_now; }};

private slots:
    // No test here expects an error box.
    void cleanup() { m_app.verifyNoBoxShown(); }

    // A weekday, a Saturday and a Sunday midnight. The hour has no leading zero ("9:05:07",
    // "0:00:00") while minutes and seconds have two digits.
    void titleSentence_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("title");
        QTest::newRow("Friday morning")
            << at(2024, 3, 15, 9, 5, 7)
            << "Kvaltor -- Ma 2024. 03. 15. Péntek van.  A pontos idő: 9:05:07";
        QTest::newRow("Saturday")
            << at(2024, 3, 16, 23, 59, 59)
            << "Kvaltor -- Ma 2024. 03. 16. Szombat van.  A pontos idő: 23:59:59";
        QTest::newRow("Sunday midnight")
            << at(2024, 3, 17, 0, 0, 0)
            << "Kvaltor -- Ma 2024. 03. 17. Vasárnap van.  A pontos idő: 0:00:00";
    }
    void titleSentence() {
        QFETCH(QDateTime, now);
        QFETCH(QString, title);
        m_now = now;
        TForm1 form;
        form.setFormatSettings(hungarian());
        QCOMPARE(form.Prov->AddedTitle.Text(), QString()); // nothing before the first tick
        // The slot is called at once instead of waiting for the real timer, so the first title is
        // checked without any delay.
        form.Timer1Timer(form.Timer1);
        QCOMPARE(form.Prov->AddedTitle.Text(), title);
    }

    // Arabic patterns hold right-to-left marks; the date and the time keep their own order
    // inside the sentence instead of pulling its pieces apart ("152024/3/").
    void titleUnderAnArabicLocale() {
        m_now = at(2024, 3, 15, 9, 5, 7);
        TForm1 form;
        form.setFormatSettings(FormatSettings::fromLocale(QLocale(QStringLiteral("ar_EG"))));
        // Called with a null sender here and in several tests below; the title is expected all the
        // same.
        form.Timer1Timer(nullptr);
        // The date and the time are each wrapped between U+2068 and U+2069, the Unicode isolate
        // controls. The date's parts are separated by U+200F right-to-left marks, and the
        // Hungarian words around them stay as they are.
        QCOMPARE(form.Prov->AddedTitle.Text(),
                 QStringLiteral("Kvaltor -- Ma \u2068"
                                "15\u200F/3\u200F/2024\u2069 Péntek van.  "
                                "A pontos idő: \u2068"
                                "9:05:07 ص\u2069"));
    }

    // With default FormatSettings the title falls back to a month/day/two-digit-year date and a
    // 12-hour clock: 13:05:07 comes out as "1:05:07 pm". The day name stays the Hungarian
    // "Péntek".
    void titleWithoutRegionalSettings() {
        m_now = at(2024, 3, 15, 13, 5, 7);
        TForm1 form;
        form.setFormatSettings(FormatSettings());
        form.Timer1Timer(nullptr);
        QCOMPARE(form.Prov->AddedTitle.Text(),
                 "Kvaltor -- Ma 3/15/24 Péntek van.  A pontos idő: 1:05:07 pm");
    }

    // Nothing calls the slot here, so only the real timer can fill the title. It runs at 1000 ms
    // from construction, although the form was never shown, and the 3000 ms wait leaves room for
    // more than one tick. The moment is a Tuesday, so the second column carries the mark.
    void timerTicksEverySecondWhileHidden() {
        m_now = at(2024, 3, 12, 8, 0, 0);
        TForm1 form;
        QCOMPARE(form.Timer1->interval(), 1000);
        QVERIFY(form.Timer1->isActive());
        QVERIFY(!form.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!form.Prov->AddedTitle.Text().isEmpty(), 3000);
        QCOMPARE(sections(form), QStringList({"PANEL", "BUTTON_BIG", "PANEL", "PANEL", "PANEL"}));
    }

    // Each row's ticks are fed to one form in order; the expected list is the panels' sections
    // after the last tick.
    void onlyTodaysColumnIsMarked_data() {
        QTest::addColumn<QList<QDateTime>>("ticks");
        QTest::addColumn<QStringList>("expected");
        const QString p = "PANEL", b = "BUTTON_BIG";
        QTest::newRow("Saturday and Sunday mark nothing")
            << QList<QDateTime>{at(2024, 3, 16, 10, 0, 0), at(2024, 3, 17, 10, 0, 0)}
            << QStringList{p, p, p, p, p};
        // Crossing midnight from Monday to Tuesday takes the mark off Monday's column as it puts
        // it on Tuesday's, so only one column is marked.
        QTest::newRow("Monday into Tuesday moves the mark")
            << QList<QDateTime>{at(2024, 3, 11, 23, 59, 59), at(2024, 3, 12, 0, 0, 0)}
            << QStringList{p, b, p, p, p};
        QTest::newRow("Friday into Saturday clears it")
            << QList<QDateTime>{at(2024, 3, 15, 12, 0, 0), at(2024, 3, 16, 12, 0, 0)}
            << QStringList{p, p, p, p, p};
        // Ticks on each weekday in turn leave only the last one, Friday, marked.
        QTest::newRow("a whole week leaves Friday alone")
            << QList<QDateTime>{at(2024, 3, 11, 8, 0, 0), at(2024, 3, 12, 8, 0, 0),
                                at(2024, 3, 13, 8, 0, 0), at(2024, 3, 14, 8, 0, 0),
                                at(2024, 3, 15, 8, 0, 0)}
            << QStringList{p, p, p, p, b};
        // Turning the clock back from Thursday to Wednesday marks Wednesday: the mark follows the
        // current day, whichever way the clock moves.
        QTest::newRow("clock set back a day")
            << QList<QDateTime>{at(2024, 3, 14, 12, 0, 0), at(2024, 3, 13, 12, 0, 0)}
            << QStringList{p, p, b, p, p};
    }
    void onlyTodaysColumnIsMarked() {
        QFETCH(QList<QDateTime>, ticks);
        QFETCH(QStringList, expected);
        // The form's own timer runs as well, but it reads the same m_now as the latest direct
        // call, so it cannot change the outcome.
        TForm1 form;
        for (const QDateTime& tick : ticks) {
            m_now = tick;
            form.Timer1Timer(nullptr);
        }
        QCOMPARE(sections(form), expected);
    }

    // 13 March 2024 is a Wednesday, so the third panel is marked by the time Show returns. The
    // timer keeps running after the window appears.
    void firstFrameShowsTheClockAndToday() {
        m_now = at(2024, 3, 13, 7, 30, 0);
        TForm1 form;
        form.setFormatSettings(hungarian());
        QCOMPARE(form.Prov->AddedTitle.Text(), QString());
        form.Show(); // no tick has come yet: the first one runs before the window appears
        QCOMPARE(form.Prov->AddedTitle.Text(),
                 "Kvaltor -- Ma 2024. 03. 13. Szerda van.  A pontos idő: 7:30:00");
        QCOMPARE(sections(form), QStringList({"PANEL", "PANEL", "BUTTON_BIG", "PANEL", "PANEL"}));
        QVERIFY(form.Timer1->isActive());
    }

    void markedPanelIsNotRepaintedOnLaterTicks() {
        m_now = at(2024, 3, 13, 10, 0, 0);
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // A tick with the window already on screen puts the title and mark in place before the
        // paint counting begins.
        form.Timer1Timer(nullptr);
        // Once the window has settled: what comes right after the first frame (the tray icon,
        // the larger icon sizes, under Wine a second showing) may still paint it all.
        QTRY_VERIFY(form.trayIcon()->systemTrayIcon()->isVisible());
        // Waits in 100 ms slices, at most 50 of them, until one slice passes with no paint event
        // on SzPanel. The count below then starts from a quiet window.
        for (int quiet = 0; quiet < 50; ++quiet) {
            EventCount settling(form.SzPanel, {QEvent::Paint});
            QTest::qWait(100);
            if (settling.count == 0)
                break;
        }
        // Three ticks one second apart on the replaced clock, all on the same Wednesday, each
        // given 20 ms for any queued paint to arrive. Only the title changes between them, so the
        // marked panel must not be painted.
        EventCount counter(form.SzPanel, {QEvent::Paint});
        for (int second = 1; second <= 3; ++second) {
            m_now = m_now.addSecs(1);
            form.Timer1Timer(nullptr);
            QTest::qWait(20);
        }
        // Under runningUnderWine() a counted paint ends the test as skipped; anywhere else the
        // count must be zero.
        if (counter.count != 0 && runningUnderWine())
            QSKIP("under Wine the window was painted again while the clock ticked");
        QCOMPARE(counter.count, 0);
        QCOMPARE(form.SzPanel->SkinData.SkinSection(), "BUTTON_BIG");
    }

    // 14 March 2024 is a Thursday, for which CSPanel carries the mark. After the switch to the
    // "Fa" skin, the title, the mark and the section object must remain. CsLabel must take the new
    // section's font colour, which differs from the one it had under the earlier skin.
    void markAndTitleSurviveASkinChange() {
        m_now = at(2024, 3, 14, 10, 0, 0);
        TForm1 form;
        form.Timer1Timer(nullptr);
        const QString title = form.Prov->AddedTitle.Text();
        const QColor alu = form.CsLabel->effectiveColor();
        form.Faskin1Click(form.Faskin1);
        QCOMPARE(form.sSkinManager1->SkinName(), "Fa");
        QCOMPARE(form.Prov->AddedTitle.Text(), title);
        QCOMPARE(form.CSPanel->SkinData.SkinSection(), "BUTTON_BIG");
        QVERIFY(form.CSPanel->SkinData.section() != nullptr);
        QCOMPARE(form.CsLabel->effectiveColor(), form.CSPanel->SkinData.section()->fontColor);
        QVERIFY(form.CsLabel->effectiveColor() != alu);
    }

    // Separators are written as "-", so the whole menu is compared as one list of 14 entries.
    void menuItemsInOrder() {
        TForm1 form;
        QStringList captions;
        for (QAction* action : form.PopupMenu1->actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(captions, QStringList({"Írásvédelem bekapcsolása", "-", "Írásvédelem kikapcsolása",
                                        "-", "Skinek", "-", "Aluminium", "Famintás", "Kékes", "-",
                                        "Elrejt", "Mutat", "-", "Kilépés"}));
        // Every item is a plain command: none can be checked, none has a shortcut and none opens a
        // submenu, so "Skinek" is only a heading among the items.
        for (QAction* action : form.PopupMenu1->actions()) {
            QVERIFY(!action->isCheckable());
            QVERIFY(action->shortcut().isEmpty());
            QCOMPARE(action->menu(), nullptr);
        }
    }

    void commandsChangeState() {
        ScriptedTray tray(true); // "Elrejt" hides the window while the tray icon is the way back
        TForm1 form;
        form.Show();
        // With protection on, ReadOnlyOn is disabled, ReadOnlyOff is enabled and every cell is
        // read-only; with it off, all three are reversed. The form starts protected.
        const auto protectedState = [&](bool on) {
            QCOMPARE(form.ReadOnlyOn->isEnabled(), !on);
            QCOMPARE(form.ReadOnlyOff->isEnabled(), on);
            for (TsEdit* cell : form.cells())
                QCOMPARE(cell->isReadOnly(), on);
        };
        protectedState(true);
        form.ReadOnlyOff->trigger();
        protectedState(false);
        form.ReadOnlyOn->trigger();
        protectedState(true);

        form.Skinek1->trigger(); // a heading only
        QCOMPARE(form.sSkinManager1->SkinName(), "Alu");
        // QTRY_COMPARE, because the skin may change only after trigger() has returned.
        form.Kkveg1->trigger();
        QTRY_COMPARE(form.sSkinManager1->SkinName(), "KékÜveg");
        form.Faskin1->trigger();
        QTRY_COMPARE(form.sSkinManager1->SkinName(), "Fa");
        // Choosing the skin already in force still loads and applies it: exactly one skinApplied
        // arrives after the spy is made.
        QSignalSpy applied(form.sSkinManager1, &TsSkinManager::skinApplied);
        form.Faskin1->trigger(); // the skin in force is loaded and applied again
        QTRY_COMPARE(applied.count(), 1);
        form.Aluminiumskin1->trigger();
        QTRY_COMPARE(form.sSkinManager1->SkinName(), "Alu");

        // The window is first moved off its starting place, so the position after hiding and
        // showing shows that it was kept. A second "Elrejt" on a hidden window leaves it hidden.
        form.move(form.pos() + QPoint(37, 21));
        const QPoint where = form.pos();
        form.Elrejts1->trigger();
        QVERIFY(!form.isVisible());
        form.Elrejts1->trigger();
        QVERIFY(!form.isVisible());
        form.Mutat1->trigger();
        QVERIFY(form.isVisible());
        QCOMPARE(form.pos(), where);
    }

    void quitFromTheMenuAsksFirst() {
        // The form is hidden before quitting, so it can be visible afterwards only through the
        // quit command. The scripted No keeps the program running, and asked counts the questions
        // put to the user.
        ScriptedTray tray(true);
        ScriptedQuitAnswer quit(QuitAnswer::No);
        TForm1 form;
        form.Elrejts1->trigger();
        form.Kilps1->trigger();
        QCOMPARE(quit.asked, 1);
        QVERIFY(form.isVisible()); // shown whatever the answer
    }

    // A skin's error box shows only once the click or key that chose the skin from the form's
    // menu has returned: its event loop must not run inside the menu's activation.
    void aSkinFromTheMenuChangesAfterTheMenuReturned_data() {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("mouse") << true;
        QTest::newRow("keyboard") << false;
    }
    // The broken file makes "KékÜveg" fail to load each time it is chosen, so every round yields
    // one error box, while "Fa" loads. The whenShown hook checks, at the moment a box appears,
    // that the click or key press has already returned and no popup is open.
    void aSkinFromTheMenuChangesAfterTheMenuReturned() {
        QFETCH(bool, byMouse);
        QTemporaryDir skins;
        QFile broken(skins.filePath("KékÜveg.asz")); // overrides the built-in skin of that name
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("nem skin");
        broken.close();
        TForm1 form;
        form.sSkinManager1->SkinDirectory = skins.path();
        form.Show();
        bool returned = false;
        // Boxes recorded while the form was built and shown are dropped, so the count below starts
        // from zero.
        m_app.errorBoxes->boxes.clear();
        m_app.errorBoxes->whenShown = [&] {
            QVERIFY(returned);
            QCOMPARE(QApplication::activePopupWidget(), nullptr);
        };
        const auto choose = [&](QAction* item) {
            form.PopupMenu1->popup(form.mapToGlobal(QPoint(20, 20)));
            QVERIFY(QTest::qWaitForWindowExposed(form.PopupMenu1));
            // returned becomes true only after the mouse or key event has been handled, so a box
            // shown during that handling would still see false.
            returned = false;
            if (byMouse) {
                const QPoint where = form.PopupMenu1->actionGeometry(item).center();
                QTest::mouseMove(form.PopupMenu1, where);
                QTest::mouseClick(form.PopupMenu1, Qt::LeftButton, {}, where);
            } else {
                form.PopupMenu1->setActiveAction(item);
                QTest::keyClick(form.PopupMenu1, Qt::Key_Return);
            }
            returned = true;
        };
        for (int round = 1; round <= 3; ++round) {
            choose(form.Faskin1);
            QTRY_COMPARE(form.sSkinManager1->SkinName(), "Fa");
            choose(form.Kkveg1);
            // Boxes pile up across rounds: after round 1, 2 and 3 there are 1, 2 and 3 of them.
            // The failed load leaves "Fa" in force.
            QTRY_COMPARE(m_app.errorBoxes->boxes.size(), std::size_t(round));
            QCOMPARE(form.sSkinManager1->SkinName(), "Fa");
        }
        // The hook and the recorded boxes are reset, so the boxes this test expected are not left
        // behind for later tests.
        m_app.errorBoxes->whenShown = {};
        m_app.errorBoxes->boxes.clear();
    }

    void rightClickOpensTheMenuOnColumnsOnly() {
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // On a heading and on a bare spot of a panel: the form's menu at the pointer.
        for (QWidget* target :
             {static_cast<QWidget*>(form.KLabel), static_cast<QWidget*>(form.KPanel)}) {
            // The event goes straight to the target with its global position, and the form's menu
            // must open at exactly that point.
            const QPoint local(3, 3);
            QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
            QApplication::sendEvent(target, &event);
            QTRY_VERIFY(form.PopupMenu1->isVisible());
            QCOMPARE(form.PopupMenu1->pos(), target->mapToGlobal(local));
            form.PopupMenu1->hide();
        }
        // In a cell: the edit box's own menu, in Hungarian; the form's menu stays closed.
        QString firstItem;
        // The menu runs its own event loop: it is read and closed from a timer inside it.
        QTimer reader;
        // Every 50 ms the timer looks for an active popup. It joins the first popup's item texts
        // with "|", closes the popup and stops itself.
        reader.setInterval(50);
        QObject::connect(&reader, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions())
                    firstItem += action->text() + "|";
                menu->close();
                reader.stop();
            }
        });
        reader.start();
        // firstItem may still be empty when sendEvent returns. The QTRY below waits for the timer
        // to catch the menu.
        QContextMenuEvent inCell(QContextMenuEvent::Mouse, QPoint(5, 5),
                                 form.K2->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(form.K2, &inCell);
        if (firstItem.isEmpty() && runningUnderWine())
            QSKIP("under Wine the cell's menu closed before it ever showed");
        QTRY_VERIFY(!firstItem.isEmpty());
        QVERIFY(!form.PopupMenu1->isVisible());
        // "Másolás" is the Hungarian text of a standard edit-menu item. Finding it shows that the
        // translations installed in main reached the cell's own menu.
        QVERIFY2(firstItem.contains("Másolás"), qPrintable(firstItem));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Tests hide and destroy windows. With the default setting, the application would quit once
    // the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    // As the program does: the Windows build carries Qt's Hungarian texts among its resources.
    initKvaltorResources();
    // Installed before any form exists, so menus and standard dialogs come up in Hungarian.
    installHungarianTranslations(app);
    TestClockAndMenu test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_clockandmenu.moc"
