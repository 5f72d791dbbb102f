#include "app/TForm1.h"
#include "appearance/TsSkinManager.h"
#include "appearance/style/TsEdit.h"
#include "appearance/window/TsSkinProvider.h"
#include "platform/FilePaths.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QStyle>
#include <QtTest>

// Both menus from the keyboard alone: the command menu at the focused cell, the window menu
// at the title bar's icon, and the cell's own edit menu left to its usual keys.
class TestMenuKeys final : public QObject {
    Q_OBJECT

    AppFixture m_app;

    static void showForm(TForm1& form) {
        form.sSkinManager1->SkinDirectory = "/nonexistent/kvaltor/skins";
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

private slots:
    // No test here expects an error box.
    void cleanup() { m_app.verifyNoBoxShown(); }

    void keysOpenTheirMenu_data() {
        QTest::addColumn<int>("key"); // -1: the platform's context-menu request
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("opens"); // "command", "window" or "cell" (its edit menu)
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << "command";
        QTest::newRow("Ctrl+Menu") << int(Qt::Key_Menu) << int(Qt::ControlModifier) << "command";
        QTest::newRow("Alt+Space") << int(Qt::Key_Space) << int(Qt::AltModifier) << "window";
        QTest::newRow("Alt+-") << int(Qt::Key_Minus) << int(Qt::AltModifier) << "window";
        QTest::newRow("Shift+F10 stays the cell's")
            << int(Qt::Key_F10) << int(Qt::ShiftModifier) << "cell";
        // The Menu key as X11 hands it over: a context-menu request, not a key (offscreen makes
        // no request of it).
        QTest::newRow("Ctrl+Menu as a request") << -1 << int(Qt::ControlModifier) << "command";
        QTest::newRow("Menu as a request") << -1 << int(Qt::NoModifier) << "cell";
    }
    void keysOpenTheirMenu() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, opens);
        TForm1 form;
        showForm(form);
        TsEdit* cell = form.Sz3;
        cell->setFocus();
        QTRY_VERIFY(cell->hasFocus());
        if (key == -1) {
            const QPoint at = cell->rect().center();
            QContextMenuEvent request(QContextMenuEvent::Keyboard, at, cell->mapToGlobal(at),
                                      Qt::KeyboardModifiers(modifiers));
            QApplication::sendEvent(cell, &request);
        } else {
            QTest::keyClick(cell, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        if (opens == "command") {
            QTRY_VERIFY(form.PopupMenu1->isVisible());
            // Below the cell, so the cell stays in sight; Enter alone runs the first command
            // that can run now.
            QCOMPARE(form.PopupMenu1->pos(), cell->mapToGlobal(QPoint(0, cell->height())));
            QCOMPARE(form.PopupMenu1->activeAction(), form.ReadOnlyOff);
            QVERIFY(form.Prov->windowMenu() == nullptr);
            QTest::keyClick(form.PopupMenu1, Qt::Key_Return);
            QTRY_VERIFY(!form.PopupMenu1->isVisible());
            QVERIFY(!cell->isReadOnly());
        } else if (opens == "window") {
            QTRY_VERIFY(form.Prov->windowMenu() != nullptr && form.Prov->windowMenu()->isVisible());
            QVERIFY(!form.PopupMenu1->isVisible());
            QTest::keyClick(form.Prov->windowMenu(), Qt::Key_Escape);
            QTRY_VERIFY(form.Prov->windowMenu() == nullptr);
        } else {
            // The cell's own edit menu (copy, select all).
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QCOMPARE(menu->parentWidget(), cell);
            QVERIFY(!form.PopupMenu1->isVisible());
            QVERIFY(form.Prov->windowMenu() == nullptr);
            menu->close();
        }
        QVERIFY(form.isVisible());
    }

    void arrowsWalkTheCommandMenu() {
        TForm1 form;
        showForm(form);
        form.ReadOnlyOffClick(nullptr); // the state where switching it on is the first command
        form.H2->setFocus();
        QTest::keyClick(form.H2, Qt::Key_F10);
        QTRY_VERIFY(form.PopupMenu1->isVisible());
        QCOMPARE(form.PopupMenu1->activeAction(), form.ReadOnlyOn);
        // Down skips the separator, and the greyed item below it where the platform's menus do:
        // on Windows the keyboard may rest on a greyed item, as in every Windows menu.
        QTest::keyClick(form.PopupMenu1, Qt::Key_Down);
        const bool greyedTakeTheKeyboard = form.PopupMenu1->style()->styleHint(
            QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, form.PopupMenu1);
        if (greyedTakeTheKeyboard)
            QVERIFY(form.PopupMenu1->activeAction() != form.ReadOnlyOn &&
                    !form.PopupMenu1->activeAction()->isSeparator());
        else
            QCOMPARE(form.PopupMenu1->activeAction(), form.Skinek1);
        QTest::keyClick(form.PopupMenu1, Qt::Key_Up);
        QCOMPARE(form.PopupMenu1->activeAction(), form.ReadOnlyOn);
        QTest::keyClick(form.PopupMenu1, Qt::Key_Escape);
        QTRY_VERIFY(!form.PopupMenu1->isVisible());
        QVERIFY(!form.H2->isReadOnly()); // Esc runs nothing
        // The focus goes back to the cell it left.
        QTRY_VERIFY(form.H2->hasFocus());
    }
};

QTEST_MAIN(TestMenuKeys)
#include "tst_menukeys.moc"
