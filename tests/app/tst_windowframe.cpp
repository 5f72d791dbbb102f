/*
 * Exercises the skinned frame that TsSkinProvider draws around the main form and around dialogs:
 * which region each point belongs to, dragging and snapping to the work area, the close box, the
 * window menu with its keyboard move mode, and the skinning of message boxes and plain dialogs.
 * Each test builds its own TForm1 and reads the frame's geometry back from its provider through
 * titleRect, iconRect and closeButtonRect. Drags are a press, one hand-built move that carries the
 * held left button, and a release. ScriptedQuitAnswer answers the quit confirmation with a preset
 * answer and counts how often it was asked, so close sequences can run without a person.
 */
#include "app/TForm1.h"
#include "appearance/TsSkinManager.h"
#include "appearance/motion/Motion.h"
#include "appearance/skin/Skin.h"
#include "appearance/skin/SkinPainter.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsPanel.h"
#include "appearance/window/ColumnMenu.h"
#include "appearance/window/DialogSkinner.h"
#include "appearance/window/TsSkinProvider.h"
#include "appearance/window/WindowMenu.h"
#include "platform/ErrorBox.h"
#include "platform/FilePaths.h"
#include "support/AppFixture.h"
#include "support/ReplacedSeam.h"
#include "support/ScriptedQuitAnswer.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

// The skinned frame around the main window: what each point of it is, and dragging.
class TestWindowFrame final : public QObject {
    Q_OBJECT

    static QPoint inClient(const TForm1& form, const QPoint& clientPoint) {
        // The frame's hit test works in form coordinates, so a point given in client-area
        // coordinates is shifted by the border and the title bar: with a border of 4 and a title
        // of 22, for example, client (300,3) becomes form (304,29).
        return form.clientArea()->mapTo(&form, clientPoint);
    }

    // Drags the window by a press at pressAt (in widget's coordinates) and a move by delta.
    static void drag(QWidget* widget, const QPoint& pressAt, const QPoint& delta) {
        // Press, move and release all go to the same widget, so the widget that took the press
        // sees the whole drag.
        QTest::mousePress(widget, Qt::LeftButton, {}, pressAt);
        // The target stays in the widget's own coordinates; only the global position of the move
        // is mapped.
        const QPointF to = pressAt + delta;
        // The move is built by hand so that its buttons field holds LeftButton while the changed
        // button is NoButton, the way motion during a real drag reports it; the global point is
        // derived from the same local point so both agree.
        QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(widget, &move);
        // Releasing at the target point ends the drag where the move left it.
        QTest::mouseRelease(widget, Qt::LeftButton, {}, to.toPoint());
    }

    // Shows the form, with no skin of the user's own to list.
    static void showForm(TForm1& form) {
        // A skin folder that does not exist leaves only the built-in skins, so nothing on the test
        // machine changes the skin list or the look.
        form.sSkinManager1->SkinDirectory = "/nonexistent/kvaltor/skins";
        form.Show();
        // QVERIFY inside a void helper returns only from the helper; the calling test goes on, but
        // it is already marked as failed.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    // Checks a message box that got a frame: frameless to the window system, the quit box's texts
    // and buttons unchanged, the content starting right under the title bar, and one title-bar
    // pixel matching the skin's FORMTITLE section painted on its own.
    static void inspectSkinnedDialog(QMessageBox& box, const TsSkinProvider& frame,
                                     const Skin& inForce, const QString& dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.windowFlags().testFlag(Qt::FramelessWindowHint));
        // Texts and buttons as ever, inside the frame.
        if (dialog == "quit") {
            QCOMPARE(box.windowTitle(), "Megerősítés");
            QCOMPARE(box.text(), " Egész biztosan kilépsz ? ");
            QStringList buttons;
            for (QAbstractButton* button : box.buttons())
                buttons.append(button->text());
            // Sorting makes the comparison independent of the order in which the platform's button
            // layout places Yes and No.
            buttons.sort();
            QCOMPARE(buttons, QStringList({"&Igen", "&Nem"}));
        }
        const QRect inside = box.contentsRect();
        // The content begins on the first row below the title bar, so the frame and the box's own
        // content neither overlap nor leave a gap.
        QCOMPARE(inside.top(), frame.titleRect().bottom() + 1);
        for (QAbstractButton* button : box.buttons())
            QVERIFY(inside.contains(QRect(button->mapTo(&box, QPoint(0, 0)), button->size())));
        // The title bar is the skin's.
        QImage expectedLook(box.size(), QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&expectedLook);
            // The reference image paints only the FORMTITLE section into the title rectangle, in
            // the state the frame would use: Hot while the box is the active window, Normal
            // otherwise.
            paintSkinSection(painter, frame.titleRect(), inForce, *inForce.section("FORMTITLE"),
                             box.isActiveWindow() ? SkinState::Hot : SkinState::Normal);
        }
        const QImage shown = box.grab().toImage();
        // The probe lies 3 px right of the icon and 2 px below the title bar's top, a spot of bare
        // title section that the icon does not cover.
        const QPoint probe(frame.iconRect().right() + 3, frame.titleRect().top() + 2);
        QCOMPARE(shown.pixelColor(probe), expectedLook.pixelColor(probe));
    }

    // Flattens a menu into its action texts, with "-" for each separator, so a whole menu compares
    // as one list.
    static QStringList texts(const QMenu* menu) {
        QStringList result;
        for (const QAction* action : menu->actions())
            result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return result;
    }

    // The real boxes: what their frames look like is asked here.
    const AppFixture m_app{AppFixture::Boxes::Shown};

private slots:
    // Dialog skinning is installed once before every test, since the dialog tests later in the run
    // expect shown dialogs to get frames without any further call.
    void initTestCase() { installDialogSkinning(*qApp); }

    // A row names its point in a short form: "client:x,y" in client coordinates, "title:center",
    // "close", "icon", or "form:x,y", where small negative values count from the right or bottom
    // edge. Bare background above, below and between the day columns answers Caption, so it drags
    // the window like the title bar.
    void hitTest_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("expected");
        QTest::newRow("strip above the columns") << "client:300,3" << int(HitTest::Caption);
        QTest::newRow("strip below the columns") << "client:300,224" << int(HitTest::Caption);
        QTest::newRow("gap between two columns") << "client:140,100" << int(HitTest::Caption);
        QTest::newRow("title bar") << "title:center" << int(HitTest::Caption);
        QTest::newRow("close button") << "close" << int(HitTest::Close);
        QTest::newRow("icon") << "icon" << int(HitTest::SysMenu);
        QTest::newRow("left edge") << "form:0,150" << int(HitTest::Left);
        QTest::newRow("bottom right corner") << "form:-1,-1" << int(HitTest::BottomRight);
        QTest::newRow("outside") << "form:-5000,5" << int(HitTest::Nowhere);
    }
    void hitTest() {
        QFETCH(QString, where);
        QFETCH(int, expected);
        TForm1 form;
        const TsSkinProvider& frame = *form.Prov;
        QPoint point;
        if (where.startsWith("client:")) {
            // mid(7) drops the "client:" prefix before the two numbers are split.
            const QStringList xy = where.mid(7).split(',');
            point = inClient(form, QPoint(xy[0].toInt(), xy[1].toInt()));
        } else if (where == "title:center") {
            point = frame.titleRect().center();
        } else if (where == "close") {
            point = frame.closeButtonRect().center();
        } else if (where == "icon") {
            point = frame.iconRect().center();
        } else {
            // The remaining rows all start with "form:", whose five characters mid(5) drops.
            const QStringList xy = where.mid(5).split(',');
            const int x = xy[0].toInt(), y = xy[1].toInt();
            // An x between -100 and 0 counts back from the right edge, so "-1" becomes width - 1,
            // the form's last column, while -5000 is kept and lies far outside; a negative y
            // always counts from the bottom. "form:-1,-1" thus gives the bottom-right corner
            // pixel.
            point = QPoint(x < 0 && x > -100 ? form.width() + x : x, y < 0 ? form.height() + y : y);
        }
        QCOMPARE(int(frame.hitTest(point)), expected);
    }

    void clientAreaSitsInsideTheFrameInEverySkin_data() {
        QTest::addColumn<QString>("skin");
        QTest::newRow("Alu") << "Alu";
        QTest::newRow("Fa") << "Fa";
        QTest::newRow("KékÜveg") << "KékÜveg";
    }
    // Whatever the skin, the client area keeps the same 713×226 size, and the frame adds its
    // border on every side and its title height on top.
    void clientAreaSitsInsideTheFrameInEverySkin() {
        QFETCH(QString, skin);
        TForm1 form;
        form.sSkinManager1->setSkinName(skin);
        const int border = form.Prov->borderWidth();
        QCOMPARE(form.clientArea()->geometry(),
                 QRect(border, border + form.Prov->titleHeight(), 713, 226));
        // With a border of 4 and a title of 22, for example, the form is 713 + 8 wide and 226 + 22
        // + 8 tall.
        QCOMPARE(form.size(), QSize(713 + 2 * border, 226 + form.Prov->titleHeight() + 2 * border));
        // Equal minimum and maximum sizes leave the form with no room to be resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }

    void dragMovesTheWindowByBareBackgroundOnly() {
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QPoint start = form.pos();
        // A press on the strip above the columns drags the window.
        QWidget* client = form.clientArea();
        // The press at (300,3) lands on the strip above the columns, a Caption point of the hit
        // test.
        QTest::mousePress(client, Qt::LeftButton, {}, QPoint(300, 3));
        QMouseEvent move(QEvent::MouseMove, QPointF(340, 23), client->mapToGlobal(QPointF(340, 23)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(client, &move);
        QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(340, 23));
        // The move to (340,23) is 40 right and 20 down from the press, and the window follows by
        // exactly that much.
        QCOMPARE(form.pos(), start + QPoint(40, 20));

        // A press on a day column between its cells does not.
        const QPoint moved = form.pos();
        // (3,100) in the day column lies between its cells, which is not bare background.
        QTest::mousePress(form.KPanel, Qt::LeftButton, {}, QPoint(3, 100));
        QMouseEvent panelMove(QEvent::MouseMove, QPointF(40, 130),
                              form.KPanel->mapToGlobal(QPointF(40, 130)), Qt::NoButton,
                              Qt::LeftButton, {});
        QApplication::sendEvent(form.KPanel, &panelMove);
        QTest::mouseRelease(form.KPanel, Qt::LeftButton, {}, QPoint(40, 130));
        // The window stays where the first drag left it.
        QCOMPARE(form.pos(), moved);
    }

    void closeButtonAndIconRunTheCloseSequence() {
        // The answer No keeps the form open, so the same form can be closed several times within
        // one test.
        ScriptedQuitAnswer quit(QuitAnswer::No);
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // One click on the close box asks once.
        QTest::mouseClick(&form, Qt::LeftButton, {}, form.Prov->closeButtonRect().center());
        QCOMPARE(quit.asked, 1);
        // A double click on the icon runs the same close sequence, so the count rises to two.
        QTest::mouseDClick(&form, Qt::LeftButton, {}, form.Prov->iconRect().center());
        QCOMPARE(quit.asked, 2);
        // Pressing the close button and leaving it before the release closes nothing.
        QTest::mousePress(&form, Qt::LeftButton, {}, form.Prov->closeButtonRect().center());
        // Releasing away from the close box, the way a push button is cancelled, asks nothing
        // more.
        QTest::mouseRelease(&form, Qt::LeftButton, {}, form.Prov->titleRect().center());
        QCOMPARE(quit.asked, 2);
    }

    void closeBoxShowsHoverAndPress_data() {
        QTest::addColumn<QString>("skin");
        QTest::newRow("Alu") << "Alu";
        QTest::newRow("Fa") << "Fa";
        QTest::newRow("KékÜveg") << "KékÜveg";
    }
    void closeBoxShowsHoverAndPress() {
        QFETCH(QString, skin);
        ScriptedQuitAnswer quit(QuitAnswer::No);
        TForm1 form;
        form.sSkinManager1->setSkinName(skin);
        showForm(form);
        const QRect close = form.Prov->closeButtonRect();
        // Grabbing only the close box's rectangle lets its three looks be compared without the
        // rest of the frame.
        const auto closeBox = [&] { return form.grab(close).toImage(); };
        const QImage idle = closeBox();
        // A move with no button held is a hover, which should turn the box hot.
        QMouseEvent over(QEvent::MouseMove, QPointF(close.center()),
                         form.mapToGlobal(QPointF(close.center())), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(&form, &over);
        const QImage hot = closeBox();
        QTest::mousePress(&form, Qt::LeftButton, {}, close.center());
        const QImage pressed = closeBox();
        // Hot, pressed and idle must be three different pictures.
        QVERIFY(hot != idle);
        QVERIFY(pressed != hot && pressed != idle);
        // Released beside it: nothing closes, and the box is hot no more.
        QTest::mouseRelease(&form, Qt::LeftButton, {}, form.Prov->titleRect().center());
        QCOMPARE(quit.asked, 0);
        // After a release elsewhere the box is drawn exactly as it was before the hover.
        QCOMPARE(closeBox(), idle);
    }

    // The snap reaches 9 px and no further: at 9 px the left edge lands on the work area's edge,
    // at 10 px it stays put, whether the drag starts on the title bar or on bare background.
    void dragEndsSnappedToTheWorkArea_data() {
        QTest::addColumn<bool>("byBackground");
        QTest::addColumn<int>("gap");
        QTest::addColumn<bool>("snaps");
        QTest::newRow("title bar, 9 px") << false << 9 << true;
        QTest::newRow("title bar, 10 px") << false << 10 << false;
        QTest::newRow("bare background, 9 px") << true << 9 << true;
        QTest::newRow("bare background, 10 px") << true << 10 << false;
    }
    void dragEndsSnappedToTheWorkArea() {
        QFETCH(bool, byBackground);
        QFETCH(int, gap);
        QFETCH(bool, snaps);
        TForm1 form;
        showForm(form);
        const QRect workArea = form.screen()->availableGeometry();
        // The form is kept well inside the work area vertically, so that only the horizontal snap
        // can act: its own y is kept if it lies more than 20 px below the top after adding 50,
        // otherwise it is put 100 px below the top.
        const int top = form.y() + 50 > workArea.top() + 20 ? form.y() : workArea.top() + 100;
        form.move(form.x(), top);
        // Bring the left edge gap pixels off the work area's left edge.
        const QPoint delta(workArea.left() + gap - form.x(), 0);
        const QPoint before = form.pos();
        if (byBackground)
            drag(form.clientArea(), QPoint(300, 3), delta);
        else
            drag(&form, form.Prov->titleRect().center(), delta);
        // A snapped drag ends on the work area's left edge; otherwise the form ends at its start
        // plus delta. y never changes.
        QCOMPARE(form.pos(), QPoint(snaps ? workArea.left() : before.x() + delta.x(), top));
    }

    void theWindowSystemDrawsNoFrame() {
        TForm1 form;
        showForm(form);
        QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
        // The flag is checked on the native window handle as well, since that is what tells the
        // window system to draw no frame of its own.
        QVERIFY(form.windowHandle()->flags().testFlag(Qt::FramelessWindowHint));
    }

    // Under a compositing manager the shadow lies outside the frame; snapping puts the frame
    // itself flush with each edge of the work area, and the shadow falls beyond it.
    void snappingPutsTheFrameFlushWhileTheShadowShows_data() {
        QTest::addColumn<QString>("edge");
        QTest::newRow("left") << "left";
        QTest::newRow("right") << "right";
        QTest::newRow("top") << "top";
        QTest::newRow("bottom") << "bottom";
    }
    void snappingPutsTheFrameFlushWhileTheShadowShows() {
        QFETCH(QString, edge);
        // The compositing probe is made to answer true here, so the provider keeps a shadow margin
        // on any desktop the test runs on.
        const ReplacedSeam compositing(&Motion::setCompositingProbe, [] { return true; });
        TForm1 form;
        showForm(form);
        // Without a shadow margin, landing flush would say nothing about how the shadow is
        // handled.
        QVERIFY(form.Prov->shadowMargin() > 0);
        const QRect workArea = form.screen()->availableGeometry();
        const QSize size = form.size();
        const QPoint middle(workArea.left() + 100, workArea.top() + 100);
        // near sits 8 px from the tested edge, inside the snap distance; flush is the position
        // with the frame touching that edge.
        QPoint near, flush;
        if (edge == "left") {
            near = QPoint(workArea.left() + 8, middle.y());
            flush = QPoint(workArea.left(), middle.y());
        } else if (edge == "right") {
            // left + width is one past the work area's last column, so subtracting the form's
            // width puts its last column on the work area's last one.
            const int right = workArea.left() + workArea.width();
            near = QPoint(right - size.width() - 8, middle.y());
            flush = QPoint(right - size.width(), middle.y());
        } else if (edge == "top") {
            near = QPoint(middle.x(), workArea.top() + 8);
            flush = QPoint(middle.x(), workArea.top());
        } else {
            const int bottom = workArea.top() + workArea.height();
            near = QPoint(middle.x(), bottom - size.height() - 8);
            flush = QPoint(middle.x(), bottom - size.height());
        }
        // moveWindow is called directly, so the snap is tested apart from any mouse handling.
        form.Prov->moveWindow(near);
        QCOMPARE(form.pos(), flush);
        // The one position never snapped.
        form.Prov->moveWindow(QPoint(0, 0));
        QCOMPARE(form.pos(), QPoint(0, 0));
    }

    // Every way the window menu can be opened; the right-button ways open it where the button was
    // released.
    void windowMenuOpens_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("click on the icon") << "icon";
        QTest::newRow("Alt+Space") << "alt+space";
        QTest::newRow("Alt+-, which no window manager takes") << "alt+minus";
        QTest::newRow("right button released over the title bar") << "right:title";
        QTest::newRow("right button released over the icon") << "right:icon";
        QTest::newRow("right button released over the bare background") << "right:background";
    }
    void windowMenuOpens() {
        QFETCH(QString, how);
        TForm1 form;
        showForm(form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The icon and the two key combinations open the menu at the provider's anchor; the
        // right-button cases replace this below with the global release point.
        QPoint expected = form.Prov->windowMenuAnchor();
        if (how == "icon") {
            QTest::mouseClick(&form, Qt::LeftButton, {}, form.Prov->iconRect().center());
        } else if (how == "alt+space") {
            QTest::keyClick(form.P8, Qt::Key_Space, Qt::AltModifier);
        } else if (how == "alt+minus") {
            QTest::keyClick(form.P8, Qt::Key_Minus, Qt::AltModifier);
        } else {
            QWidget* target = how == "right:background" ? form.clientArea() : &form;
            const QPoint at = how == "right:title"  ? form.Prov->titleRect().center()
                              : how == "right:icon" ? form.Prov->iconRect().center()
                                                    : QPoint(300, 3);
            expected = target->mapToGlobal(at);
            QTest::mousePress(target, Qt::RightButton, {}, at);
            // The context-menu event comes between press and release, the order a platform may
            // use; the menu must wait for the release.
            QContextMenuEvent context(QContextMenuEvent::Mouse, at, expected);
            QApplication::sendEvent(target, &context);
            QVERIFY(form.Prov->windowMenu() == nullptr); // not on the press
            QTest::mouseRelease(target, Qt::RightButton, {}, at);
        }
        QMenu* menu = form.Prov->windowMenu();
        QVERIFY(menu != nullptr);
        // QTRY_ is used because the popup may become visible only after the event loop has run.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->pos(), expected);
        // The form's own popup menu must not open as well when the right button is used.
        QVERIFY(!form.PopupMenu1->isVisible());
        menu->hide();
        // After hiding, the provider lets go of the menu, so each opening builds a fresh one;
        // QTRY_ waits for that to happen.
        QTRY_VERIFY(form.Prov->windowMenu() == nullptr); // built anew at the next opening
    }

    void windowMenuCommands() {
        TForm1 form;
        showForm(form);
        form.sSkinManager1->setSkinName("Fa");
        // The skin is set before opening, since the menu is built anew at each opening and its
        // skin list reflects the skin in force then.
        form.Prov->openWindowMenu(form.Prov->windowMenuAnchor());
        QMenu* menu = form.Prov->windowMenu();
        QCOMPARE(texts(menu),
                 QStringList({"Rendelkezésreálló felület", "-", "Indítás bejelentkezéskor",
                              "Csengetési rend…", "Exportálás…", "-", "Előző méret", "Áthelyezés",
                              "Méret", "-", "Bezárás\tAlt+F4"}));
        auto* list = menu->findChild<ColumnMenu*>(WindowMenuNames::skinList);
        // The first entry opens the skin list, a ColumnMenu found by its object name.
        QCOMPARE(menu->actions().first()->menu(), list);
        QCOMPARE(texts(list), QStringList({"Alu", "Fa", "KékÜveg"}));
        // Index 1 is Fa, the skin chosen above.
        QVERIFY(list->actions()[1]->isChecked());
        auto command = [menu](const QString& name) { return menu->findChild<QAction*>(name); };
        // On this fixed-size form Restore and Size are off, while Move and Close stay on.
        QVERIFY(!command(WindowMenuNames::restore)->isEnabled());
        QVERIFY(!command(WindowMenuNames::size)->isEnabled());
        QVERIFY(command(WindowMenuNames::move)->isEnabled());
        QVERIFY(command(WindowMenuNames::close)->isEnabled());

        // A skin chosen there is in force and saved at the next close.
        list->actions()[2]->trigger();
        // QTRY_ allows the change of skin to happen after the trigger returns.
        QTRY_COMPARE(form.sSkinManager1->SkinName(), "KékÜveg");

        ScriptedQuitAnswer quit(QuitAnswer::No);
        form.Prov->openWindowMenu(form.Prov->windowMenuAnchor());
        form.Prov->windowMenu()->findChild<QAction*>(WindowMenuNames::close)->trigger();
        QCOMPARE(quit.asked, 1);
        // An answer of No writes no file.
        QVERIFY(!QFile::exists(timetableFilePath()));
        // Confirmed, the close sequence ends the program: the event loop it ends is this one.
        quit.answer = QuitAnswer::Yes;
        form.Prov->openWindowMenu(form.Prov->windowMenuAnchor());
        // The trigger is queued so that it runs inside the exec call below, the event loop that a
        // confirmed close ends.
        QTimer::singleShot(0, &form, [&form] {
            form.Prov->windowMenu()->findChild<QAction*>(WindowMenuNames::close)->trigger();
        });
        QTimer timeout;
        timeout.setSingleShot(true);
        // If the close never ends the loop, the timer ends it after 2 s with code 1, so the test
        // fails instead of hanging.
        connect(&timeout, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        timeout.start(2000);
        // An exit code of 0 shows that the close sequence ended the loop.
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(quit.asked, 2);
        QFile saved(timetableFilePath());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The saved file's tail is compared byte for byte, CRLF line ends included.
        QVERIFY(saved.readAll().endsWith("[SkinName]\r\nSkin=K\xe9k\xdcveg\r\n"));
        // Removing the file leaves the next test and the next run to start without one.
        saved.remove();
    }

    void moveFromTheWindowMenu() {
        TForm1 form;
        showForm(form);
        const QRect workArea = form.screen()->availableGeometry();
        form.move(workArea.left() + 100, workArea.top() + 100);
        const QPoint start = form.pos();
        auto move = [&] {
            form.Prov->openWindowMenu(form.Prov->windowMenuAnchor());
            form.Prov->windowMenu()->findChild<QAction*>(WindowMenuNames::move)->trigger();
        };
        // In move mode plain arrows step 10 px and Ctrl with an arrow steps 1 px: Left, Down and
        // Ctrl+Down add up to (-10, +11).
        move();
        QTest::keyClick(&form, Qt::Key_Left);
        QTest::keyClick(&form, Qt::Key_Down);
        QTest::keyClick(&form, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(form.pos(), start + QPoint(-10, 11));
        // Escape ends the mode and puts the form back where it was when the mode began.
        QTest::keyClick(&form, Qt::Key_Escape); // puts it back
        QCOMPARE(form.pos(), start);
        QTest::keyClick(&form, Qt::Key_Left); // the mode has ended
        QCOMPARE(form.pos(), start);

        move();
        QTest::keyClick(&form, Qt::Key_Right);
        // Return ends the mode and keeps the new position, here 10 px to the right.
        QTest::keyClick(&form, Qt::Key_Return);
        QCOMPARE(form.pos(), start + QPoint(10, 0));

        // Moves snap as drags do: 10 px from the left edge stays, 9 px lands on it.
        form.move(workArea.left() + 15, workArea.top() + 100);
        move();
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(&form, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(form.pos().x(), workArea.left() + 10);
        QTest::keyClick(&form, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(form.pos().x(), workArea.left());
        // A click ends the mode.
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(50, 50));
        QTest::keyClick(&form, Qt::Key_Right);
        // After the click, an arrow key no longer moves the form.
        QCOMPARE(form.pos().x(), workArea.left());
    }

    void doubleClickOnTheIconLeavesNoMenuOpen() {
        ScriptedQuitAnswer quit(QuitAnswer::No);
        TForm1 form;
        showForm(form);
        const QPoint icon = form.Prov->iconRect().center();
        // A single click on the icon opens the window menu.
        QTest::mouseClick(&form, Qt::LeftButton, {}, icon);
        QVERIFY(form.Prov->windowMenu() != nullptr);
        // The double click runs the close sequence once, and the menu opened by its first click
        // must be gone afterwards.
        QTest::mouseDClick(&form, Qt::LeftButton, {}, icon);
        QCOMPARE(quit.asked, 1);
        QTRY_VERIFY(form.Prov->windowMenu() == nullptr);
    }

    // For each skin the quit box is answered by Enter (Yes), Esc (No) and its close box (Cancel);
    // the error box has no answer to check, so its expected value is unused.
    void dialogsWearTheSkinsFrame_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("expected");
        for (const char* skin : {"Alu", "Fa", "KékÜveg"}) {
            const QString s = QString::fromUtf8(skin);
            QTest::addRow("%s, Enter", skin) << s << "quit"
                                             << "enter" << int(QuitAnswer::Yes);
            QTest::addRow("%s, Esc", skin) << s << "quit"
                                           << "esc" << int(QuitAnswer::No);
            QTest::addRow("%s, close box", skin) << s << "quit"
                                                 << "close" << int(QuitAnswer::Cancel);
            QTest::addRow("%s, error box", skin) << s << "error"
                                                 << "close" << -1;
        }
    }
    void dialogsWearTheSkinsFrame() {
        QFETCH(QString, skin);
        QFETCH(QString, dialog);
        QFETCH(QString, answer);
        QFETCH(int, expected);
        TForm1 form;
        form.sSkinManager1->setSkinName(skin);
        bool inspected = false;
        // The box is modal and the calls below wait until it closes, so the inspection and the
        // answer are queued to run inside its event loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            auto* frame = box->findChild<TsSkinProvider*>();
            // Without a frame nothing is inspected and the test fails at the end, but the box is
            // still closed below so that the test does not hang.
            if (frame != nullptr) {
                inspectSkinnedDialog(*box, *frame, *form.sSkinManager1->skin(), dialog);
                // A failed QVERIFY inside the inspection returns only from that helper, so success
                // is read back from the test's failure state.
                inspected = !QTest::currentTestFailed();
            }
            if (answer == "enter")
                QTest::keyClick(box, Qt::Key_Return);
            else if (answer == "esc")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (frame != nullptr)
                QTest::mouseClick(box, Qt::LeftButton, {}, frame->closeButtonRect().center());
            else
                box->close();
        });
        if (dialog == "quit") {
            // The returned answer must match the way the box was closed.
            QCOMPARE(int(askQuitConfirmation()), expected);
        } else {
            ErrorBox::report("Kvaltor", "Unable to write to kvaltor.ini.");
        }
        // This fails when the box had no frame or the inspection found a fault.
        QVERIFY(inspected);
    }

    // Top-level dialogs and message boxes are framed; menus, tooltips, dialogs that are already
    // frameless and dialogs turned into plain child widgets are not.
    void whichWindowsTheWatcherSkins_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("skinned");
        QTest::newRow("dialog") << "dialog" << true;
        QTest::newRow("message box") << "message box" << true;
        QTest::newRow("menu") << "menu" << false;
        QTest::newRow("tooltip") << "tooltip" << false;
        QTest::newRow("dialog with a frame of its own") << "frameless dialog" << false;
        QTest::newRow("dialog inside another window") << "embedded dialog" << false;
    }
    void whichWindowsTheWatcherSkins() {
        QFETCH(QString, window);
        QFETCH(bool, skinned);
        // host is declared before widget, so the dialog it parents is destroyed first and host
        // never deletes a child that the unique_ptr still owns.
        QWidget host;
        std::unique_ptr<QWidget> widget;
        if (window == "dialog" || window == "frameless dialog")
            widget = std::make_unique<QDialog>();
        else if (window == "message box")
            widget = std::make_unique<QMessageBox>();
        else if (window == "menu")
            widget = std::make_unique<QMenu>();
        else if (window == "tooltip")
            widget = std::make_unique<QLabel>(nullptr, Qt::ToolTip);
        else
            widget = std::make_unique<QDialog>(&host);
        // With Qt::Widget the dialog stops being a window of its own and is embedded in host.
        if (window == "embedded dialog")
            widget->setWindowFlags(Qt::Widget);
        if (window == "frameless dialog")
            widget->setWindowFlag(Qt::FramelessWindowHint);
        // The decision is asked of the watcher directly, without showing anything.
        QCOMPARE(DialogSkinner::wantsSkinnedFrame(widget.get()), skinned);
    }

    void anyDialogShownGetsTheFrame() {
        TForm1 form;
        QDialog dialog;
        dialog.setWindowTitle("Beállítások");
        auto* layout = new QVBoxLayout(&dialog);
        auto* label = new QLabel("Egy mondat, ami végig látszik.", &dialog);
        layout->addWidget(label);
        // Simply showing the dialog is enough to give it a frame, with no call made for it.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* frame = dialog.findChild<TsSkinProvider*>();
        QVERIFY(frame != nullptr);
        // The label lies wholly inside the content and keeps at least its preferred width, so the
        // frame took its room from outside the text.
        QVERIFY(dialog.contentsRect().contains(label->geometry()));
        QVERIFY(label->width() >= label->sizeHint().width());
        QCOMPARE(dialog.contentsRect().top(), frame->titleRect().bottom() + 1);
        // Shown again, it keeps the one provider and its size.
        const QSize size = dialog.size();
        dialog.hide();
        dialog.show();
        // A second showing must not add a second provider or grow the dialog again.
        QCOMPARE(dialog.findChildren<TsSkinProvider*>().size(), 1);
        QCOMPARE(dialog.size(), size);
        // The close box closes the dialog as rejected, like pressing Esc.
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, frame->closeButtonRect().center());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

// QTEST_MAIN builds the application object and runs every private slot in order; the moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestWindowFrame)
#include "tst_windowframe.moc"
