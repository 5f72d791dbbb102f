#include "app/TForm1.h"
#include "appearance/style/TsEdit.h"
#include "appearance/window/TsSkinProvider.h"
#include "desktop/ApplicationIcon.h"
#include "desktop/TrayIcon.h"
#include "platform/AppTitle.h"
#include "platform/ErrorBox.h"
#include "platform/FilePaths.h"
#include "platform/text/KvaltorError.h"
#include "support/AppFixture.h"
#include "support/ScriptedQuitAnswer.h"
#include "support/ScriptedTray.h"

#include <QAction>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <optional>

using Reason = QSystemTrayIcon::ActivationReason;
Q_DECLARE_METATYPE(QList<Reason>)

// The window's life beside its tray icon: what the icon's mouse events do, the once-per-run
// activation, and "Elrejt" with and without a tray.
class TestTrayWindow final : public QObject {
    Q_OBJECT

    AppFixture m_app;

    // The form counts the activations: each one starts the sound.
    static void countSounds(TForm1& form, QStringList& played) {
        form.ActivationSound = [&played](const QString& name) { played << name; };
    }

private slots:
    void init() { m_app.errorBoxes->boxes.clear(); }

    void iconCarriesTheTipAndTheProgramsPicture() {
        TForm1 form;
        QVERIFY(form.trayIcon() != nullptr);
        QCOMPARE(form.trayIcon()->systemTrayIcon()->toolTip(), "Kvaltor műveletek");
        QVERIFY(form.trayIcon()->systemTrayIcon()->contextMenu() == nullptr);
        const QIcon icon = form.trayIcon()->systemTrayIcon()->icon();
        for (int size : {16, 22, 32})
            QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
    }

    // The tip would cover the menu's last items: it is off while the menu is open.
    void theTipGivesWayToTheMenu() {
        TForm1 form;
        QSystemTrayIcon* icon = form.trayIcon()->systemTrayIcon();
        form.PopupMenu1->popup(QPoint(10, 10));
        QVERIFY(form.PopupMenu1->isVisible());
        QCOMPARE(icon->toolTip(), QString());
        form.PopupMenu1->hide();
        QCOMPARE(icon->toolTip(), "Kvaltor műveletek");
    }

    // Asking the desktop for its tray waits until the first frame is out; the icon then shows.
    void trayIconShowsAfterTheFirstFrame() {
        TForm1 form;
        QVERIFY(!form.trayIcon()->systemTrayIcon()->isVisible());
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(form.trayIcon()->systemTrayIcon()->isVisible());
    }

    // The larger sizes come after the first frame, through the application's icon; the tray
    // icon follows it, so a tray on a dense screen gets a sharp picture.
    void trayIconFollowsTheCompletedApplicationIcon() {
        TForm1 form;
        QApplication::setWindowIcon(applicationIcon());
        QCOMPARE(form.trayIcon()->systemTrayIcon()->icon().pixmap(64).size(), QSize(32, 32));
        QApplication::setWindowIcon(completeApplicationIcon());
        QCOMPARE(form.trayIcon()->systemTrayIcon()->icon().pixmap(64).size(), QSize(64, 64));
        QApplication::setWindowIcon(QIcon());
    }

    void windowTitleNamesTheProgramTheTitleBarDrawsTheCaption() {
        TForm1 form;
        QCOMPARE(form.windowTitle(), "Kvaltor");
        QCOMPARE(form.Prov->Caption(), " ");
        // One frame only, the skinned one: Qt must keep the frameless flag.
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
    }

    void mouseEventsOnTheIcon_data() {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<QList<Reason>>("events");
        QTest::addColumn<bool>("shownAfter");
        QTest::addColumn<bool>("menuOpen");
        const Reason T = QSystemTrayIcon::Trigger, D = QSystemTrayIcon::DoubleClick,
                     C = QSystemTrayIcon::Context, M = QSystemTrayIcon::MiddleClick;
        QTest::newRow("double-click shows") << false << QList{T, D} << true << false;
        QTest::newRow("single click does nothing") << false << QList{T} << false << false;
        QTest::newRow("middle button does nothing") << false << QList{M} << false << false;
        QTest::newRow("two activations as one double-click")
            << false << QList{T, T} << true << false;
        QTest::newRow("right press opens the menu") << false << QList{C} << false << true;
        QTest::newRow("double-click on a shown window") << true << QList{T, D} << true << false;
        QTest::newRow("menu over a shown window") << true << QList{C} << true << true;
    }
    void mouseEventsOnTheIcon() {
        QFETCH(bool, shownBefore);
        QFETCH(QList<Reason>, events);
        QFETCH(bool, shownAfter);
        QFETCH(bool, menuOpen);
        ScriptedTray tray(true);
        TForm1 form;
        form.trayIcon()->show();
        if (shownBefore) {
            form.Show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
        }
        const QPoint cursor(230, 170);
        QCursor::setPos(cursor);
        for (Reason reason : events)
            form.trayIcon()->activate(reason);
        QCOMPARE(form.isVisible(), shownAfter);
        QCOMPARE(form.PopupMenu1->isVisible(), menuOpen);
        if (menuOpen) // at the cursor as it stands when the press is handled
            QCOMPARE(form.PopupMenu1->pos(), cursor);
        form.PopupMenu1->hide();
    }

    // A StatusNotifierItem host (Plasma, GNOME's AppIndicator) sends one activation a click, and
    // a click is how users there call a window back; the window menu is the host's business.
    void oneClickOnAStatusNotifierItemHostShowsTheWindow_data() {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<QList<Reason>>("events");
        const Reason T = QSystemTrayIcon::Trigger;
        QTest::newRow("hidden window, one click") << false << QList{T};
        QTest::newRow("hidden window, two clicks") << false << QList{T, T};
        QTest::newRow("shown window, one click") << true << QList{T};
    }
    void oneClickOnAStatusNotifierItemHostShowsTheWindow() {
        QFETCH(bool, shownBefore);
        QFETCH(QList<Reason>, events);
        ScriptedTray tray(true, true);
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(form.trayIcon()->systemTrayIcon()->isVisible());
        if (!shownBefore) {
            form.Elrejts1->trigger();
            QTRY_VERIFY(!form.isVisible());
        }
        for (Reason reason : events)
            form.trayIcon()->activate(reason);
        QVERIFY(form.isVisible());
        QVERIFY(!form.isMinimized());
        QVERIFY(!form.PopupMenu1->isVisible());
    }

    // Hosts ask for the size their panel draws; one that gets a bitmap of another size scales
    // it, and blurs it. Every size is there when the icon first shows.
    void trayIconShowsWithEverySizeAHostAsksFor() {
        ScriptedTray tray(true);
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(form.trayIcon()->systemTrayIcon()->isVisible());
        const QList<QSize> sizes = form.trayIcon()->systemTrayIcon()->icon().availableSizes();
        for (int side : {16, 22, 24, 32, 48})
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    }

    void menuOpensWhereTheCursorIsWhenThePressIsHandled() {
        ScriptedTray tray(true);
        TForm1 form;
        QCursor::setPos(40, 50);
        // The press waits in the queue while the cursor moves on.
        QTimer::singleShot(0, &form,
                           [&form] { form.trayIcon()->activate(QSystemTrayIcon::Context); });
        QCursor::setPos(120, 90);
        QTRY_VERIFY(form.PopupMenu1->isVisible());
        QCOMPARE(form.PopupMenu1->pos(), QPoint(120, 90));
        form.PopupMenu1->hide();
    }

    void activationRunsOncePerRun_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("first showing") << QStringList{};
        QTest::newRow("hidden and shown again") << QStringList{"hide", "show"};
        QTest::newRow("shown from the tray") << QStringList{"hide", "tray"};
        QTest::newRow("shown from the tray while shown") << QStringList{"tray"};
        QTest::newRow("Mutat from the menu") << QStringList{"hide", "menu show"};
        QTest::newRow("back from the quit question") << QStringList{"quit no"};
        QTest::newRow("back from another window") << QStringList{"other window"};
    }
    void activationRunsOncePerRun() {
        QFETCH(QStringList, steps);
        ScriptedTray tray(true);
        ScriptedQuitAnswer quit(QuitAnswer::No);
        TForm1 form;
        QStringList played;
        countSounds(form, played);
        QVERIFY(played.isEmpty()); // nothing before the window shows
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(played, QStringList{"Vakeger"});
        // The focus goes into Friday's last cell although the cells are protected.
        QVERIFY(form.P8->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), form.P8);

        QWidget other;
        for (const QString& step : steps) {
            if (step == "hide")
                form.Elrejts1->trigger();
            else if (step == "show")
                form.Show();
            else if (step == "menu show")
                form.Mutat1->trigger();
            else if (step == "tray") {
                form.trayIcon()->activate(QSystemTrayIcon::Trigger);
                form.trayIcon()->activate(QSystemTrayIcon::DoubleClick);
            } else if (step == "quit no")
                form.Kilps1->trigger();
            else if (step == "other window") {
                other.show();
                other.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&other));
                form.activateWindow();
            }
            QCoreApplication::processEvents();
        }
        QVERIFY(form.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(played, QStringList{"Vakeger"});
    }

    void soundErrorComesAfterTheFocusAndTheProgramGoesOn() {
        TForm1 form;
        form.ActivationSound = [](const QString& name) {
            throw KvaltorError(QStringLiteral("Resource %1 not found").arg(name));
        };
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(m_app.errorBoxes->lines(),
                 QStringList{applicationTitle() + ": Resource Vakeger not found."});
        QCOMPARE(QApplication::focusWidget(), form.P8);
        QVERIFY(form.isVisible());
    }

    void elrejtHidesOnlyWhileTheTrayHoldsTheIcon_data() {
        QTest::addColumn<bool>("trayPresent");
        QTest::newRow("tray icon visible: hidden") << true;
        QTest::newRow("no tray: minimised, the taskbar is the way back") << false;
    }
    void elrejtHidesOnlyWhileTheTrayHoldsTheIcon() {
        QFETCH(bool, trayPresent);
        ScriptedTray tray(trayPresent);
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QPoint where = form.pos();
        form.Elrejts1->trigger();
        QCOMPARE(form.isVisible(), !trayPresent);
        QCOMPARE(form.isMinimized(), !trayPresent);
        form.Mutat1->trigger();
        QVERIFY(form.isVisible());
        QVERIFY(!form.isMinimized());
        QCOMPARE(form.pos(), where);
    }

    // A host that draws the icon's menu itself never reports the right button: it must be handed
    // the menu. An XEmbed tray reports the press, which opens the menu at the cursor.
    void rightButtonOpensTheProgramsMenuOnEveryHost_data() {
        QTest::addColumn<bool>("hostOpensMenus");
        QTest::newRow("XEmbed tray") << false;
        QTest::newRow("StatusNotifierItem host") << true;
    }
    void rightButtonOpensTheProgramsMenuOnEveryHost() {
        QFETCH(bool, hostOpensMenus);
        ScriptedTray tray(true, hostOpensMenus);
        TForm1 form;
        // The icon goes to the tray, and the menu to a host that wants it, after the first frame.
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(form.trayIcon()->systemTrayIcon()->contextMenu(),
                     hostOpensMenus ? form.PopupMenu1 : nullptr);
        QCursor::setPos(300, 200);
        form.trayIcon()->activate(QSystemTrayIcon::Context);
        QVERIFY(form.PopupMenu1->isVisible());
        QCOMPARE(form.PopupMenu1->pos(), QPoint(300, 200));
        form.PopupMenu1->hide();
    }

    // Whatever came and went, the window can always be found: hidden only while a tray icon
    // brings it back, and shown in its normal state.
    void windowStaysReachableWhenTheTrayComesOrGoes_data() {
        QTest::addColumn<bool>("trayAtStart");
        QTest::newRow("tray goes while hidden: minimised to the taskbar") << true;
        QTest::newRow("tray comes after minimising: hidden, shown normal") << false;
    }
    void windowStaysReachableWhenTheTrayComesOrGoes() {
        QFETCH(bool, trayAtStart);
        ScriptedTray tray(trayAtStart);
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Elrejts1->trigger();
        if (trayAtStart) {
            QVERIFY(!form.isVisible());
            ScriptedTray::change(form.trayIcon(), false);
            QVERIFY(form.isVisible());
            QVERIFY(form.isMinimized());
            return;
        }
        QVERIFY(form.isMinimized());
        form.showNormal(); // back from the taskbar
        ScriptedTray::change(form.trayIcon(), true);
        form.Elrejts1->trigger();
        QVERIFY(!form.isVisible());
        form.trayIcon()->activate(QSystemTrayIcon::Trigger);
        form.trayIcon()->activate(QSystemTrayIcon::DoubleClick);
        QVERIFY(form.isVisible());
        QVERIFY(!form.isMinimized());
    }

    // Every dialog stands over the window, as the window manager learns from its transient
    // parent.
    void dialogsStandOverTheWindow_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("quit question") << "quit";
        QTest::newRow("save-failure question") << "save failed";
        QTest::newRow("error box") << "error";
    }
    void dialogsStandOverTheWindow() {
        QFETCH(QString, dialog);
        ScriptedTray tray(true);
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWindow* over = nullptr;
        bool seen = false;
        std::function<void()> closeWhenShown = [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (shown == nullptr) {
                QTimer::singleShot(10, &form, closeWhenShown);
                return;
            }
            seen = true;
            over = shown->windowHandle()->transientParent();
            shown->close();
        };
        QTimer::singleShot(0, &form, closeWhenShown);
        m_app.errorBoxes.reset(); // the real box this time
        if (dialog == "quit")
            askQuitConfirmation();
        else if (dialog == "save failed")
            askQuitWithoutSaving();
        else
            ErrorBox::report(applicationTitle(), QStringLiteral("Unable to write to x."));
        m_app.errorBoxes.emplace();
        QVERIFY(seen);
        QCOMPARE(over, form.windowHandle());
    }

    // The window has one size: a window manager that maximises it or makes it full screen
    // anyway gets it back at its size and place.
    void stretchedWindowComesBack_data() {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }
    void stretchedWindowComesBack() {
        QFETCH(Qt::WindowState, state);
        ScriptedTray tray(true);
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.move(120, 90);
        QCoreApplication::processEvents();
        const QRect placed = form.geometry();
        form.setWindowState(state);
        QTRY_VERIFY(!(form.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
        QTRY_COMPARE(form.geometry(), placed);
    }
};

QTEST_MAIN(TestTrayWindow)
#include "tst_traywindow.moc"
