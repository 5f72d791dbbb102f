/*
 * Checks which inputs into a write-protected cell raise the hint bubble. Each data row gives an
 * Action that acts on cell K3; the test then looks for a visible top-level HintBubble and compares
 * whether one is shown, its text, its place and the cell's still-empty contents. The other tests
 * check three more cases: the hint shows once per run, it stays away from a writable cell, and it
 * goes when ReadOnlyOffClick lifts the protection. Every case starts from AppFixture::freshStart.
 */
#include "app/ProtectedCellHint.h"
#include "app/TForm1.h"
#include "appearance/style/HintBubble.h"
#include "appearance/style/TsEdit.h"
#include "support/AppFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

#include <functional>

namespace {
using Action = std::function<void(TsEdit& cell)>;

// The hint as it stands on the screen, or nullptr.
HintBubble* shownHint() {
    // The bubble is a window of its own, not a child of the form, so every top-level widget is
    // searched; the first visible HintBubble is returned.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* hint = qobject_cast<HintBubble*>(window); hint && hint->isVisible())
            return hint;
    }
    return nullptr;
}
} // namespace

class TestProtectedCellHint final : public QObject {
    Q_OBJECT

    AppFixture m_app;

private slots:
    // Runs before each test function and each data row, so no case sees a hint or run state left
    // by an earlier one.
    void init() { m_app.freshStart(); }

    void typingIntoAProtectedCellShowsTheWayIn_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("shows");
        // Wraps one QTest::keyClick into an Action; for example, key(Qt::Key_M, Qt::ShiftModifier)
        // sends Shift+M straight to the cell.
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            return Action([k, mods](TsEdit& cell) { QTest::keyClick(&cell, k, mods); });
        };
        QTest::newRow("a letter") << key(Qt::Key_M) << true;
        QTest::newRow("a capital") << key(Qt::Key_M, Qt::ShiftModifier) << true;
        // Keys that give their character through the keyboard layout or AltGr.
        const auto character = [](const QString& text, Qt::KeyboardModifiers mods) {
            // Sends a bare KeyPress that carries only text with Qt::Key_unknown, so the cell must
            // react to the character rather than to a key code.
            return Action([text, mods](TsEdit& cell) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, mods, text);
                QApplication::sendEvent(&cell, &press);
            });
        };
        QTest::newRow("an accented letter")
            << character(QStringLiteral("ő"), Qt::NoModifier) << true;
        QTest::newRow("a blank") << key(Qt::Key_Space) << true;
        QTest::newRow("a digit") << key(Qt::Key_1) << true;
        // AltGr arrives as Ctrl+Alt, so this row expects the hint although Ctrl is held, unlike
        // Ctrl+C and Ctrl+A below.
        QTest::newRow("AltGr on Windows")
            << character(QStringLiteral("@"), Qt::ControlModifier | Qt::AltModifier) << true;
        // The paste keys would change the text, so they count as typing; copying, selecting,
        // moving and Alt shortcuts do not.
        QTest::newRow("Ctrl+V") << key(Qt::Key_V, Qt::ControlModifier) << true;
        QTest::newRow("Shift+Insert") << key(Qt::Key_Insert, Qt::ShiftModifier) << true;
        QTest::newRow("a click") << Action([](TsEdit& cell) {
            QTest::mouseClick(&cell, Qt::LeftButton);
        }) << false;
        QTest::newRow("Tab") << key(Qt::Key_Tab) << false;
        QTest::newRow("Shift+Tab") << key(Qt::Key_Backtab, Qt::ShiftModifier) << false;
        QTest::newRow("an arrow") << key(Qt::Key_Down) << false;
        QTest::newRow("Enter") << key(Qt::Key_Return) << false;
        QTest::newRow("Backspace") << key(Qt::Key_Backspace) << false;
        QTest::newRow("Ctrl+C") << key(Qt::Key_C, Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+A") << key(Qt::Key_A, Qt::ControlModifier) << false;
        QTest::newRow("Alt and a letter") << key(Qt::Key_K, Qt::AltModifier) << false;
    }
    void typingIntoAProtectedCellShowsTheWayIn() {
        QFETCH(Action, action);
        QFETCH(bool, shows);
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.K3->setFocus();
        // Focus is set first so the cell is the focused widget when the input reaches it.
        action(*form.K3);
        HintBubble* hint = shownHint();
        QCOMPARE(hint != nullptr, shows);
        // A row that expects no hint and gets none has nothing more to check.
        if (hint == nullptr)
            return;
        QCOMPARE(hint->accessibleDescription(), ProtectedCellHint::text());
        QCOMPARE(ProtectedCellHint::text(),
                 QStringLiteral("Írásvédett. Kikapcsolás: F10, majd Enter (vagy jobb klikk egy "
                                "nap fejlécén)"));
        // Near the cell: just below it, from its left edge.
        const QPoint below = form.K3->mapToGlobal(QPoint(0, form.K3->height()));
        // Allows 2 px either way horizontally and 0 to 4 px downward; for example, a cell bottom
        // at global y 300 accepts a hint top of 300 to 304.
        QVERIFY(qAbs(hint->x() - below.x()) <= 2);
        QVERIFY(hint->y() >= below.y() && hint->y() <= below.y() + 4);
        // The protected cell stays empty, so the input that raised the hint was not entered.
        QCOMPARE(form.K3->text(), QString());
    }

    // Once a run: typing on keeps the hint up; once gone, it does not come back.
    void onceARun() {
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.H1->setFocus();
        QTest::keyClicks(form.H1, "Mat");
        QVERIFY(shownHint() != nullptr);
        QTest::keyClick(form.H1, Qt::Key_Tab); // the cell loses the keyboard: the hint goes
        // QTRY_VERIFY keeps the event loop running, so a hint hidden by a later queued event still
        // passes.
        QTRY_VERIFY(shownHint() == nullptr);
        QTest::keyClicks(form.H2, "ek");
        QVERIFY(shownHint() == nullptr);
    }

    void notInAWritableCell() {
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Lifts the protection with no sender, so the typed letters must land in H1 and no hint
        // may appear.
        form.ReadOnlyOffClick(nullptr);
        form.H1->setFocus();
        QTest::keyClicks(form.H1, "Matek");
        QCOMPARE(form.H1->text(), QStringLiteral("Matek"));
        QVERIFY(shownHint() == nullptr);
    }

    // Switching the protection off, as the hint says, takes the hint away.
    void goesWhenTheProtectionGoes() {
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.P8->setFocus();
        QTest::keyClick(form.P8, Qt::Key_A);
        QVERIFY(shownHint() != nullptr);
        form.ReadOnlyOffClick(nullptr);
        QTRY_VERIFY(shownHint() == nullptr);
    }
};

QTEST_MAIN(TestProtectedCellHint)
#include "tst_protectedcellhint.moc"
