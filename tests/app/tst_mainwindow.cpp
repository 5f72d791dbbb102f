/*
 * Qt Test cases for the timetable window TForm1 and its quit dialogs, in two test objects run one
 * after the other by main. TestMainWindow builds a fresh TForm1 in each slot, with AppFixture
 * resetting shared state before each one. Each slot checks layout, focus, locking, tooltips, how
 * the timetable file is read and written back, and how quitting behaves. ScriptedQuitAnswer sets
 * the answers the quit questions get, and AppFixture records error boxes instead of showing them.
 * TestQuitDialog opens the real questions and answers them through a timer, because the call that
 * opens them blocks until they are answered.
 */
#include "app/TForm1.h"
#include "appearance/TsSkinManager.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsLabel.h"
#include "appearance/style/TsPanel.h"
#include "platform/FilePaths.h"
#include "platform/IniFile.h"
#include "support/AppFixture.h"
#include "support/ScriptedQuitAnswer.h"
#include "support/ScriptedTray.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// The text a cell's tooltip shows, its line breaks taken for the blanks they replace.
QString shownTip(const TsEdit& cell) {
    // The tooltip may be rich text, so it is turned into plain text before it is compared with a
    // cell's value.
    QString text = QTextDocumentFragment::fromHtml(cell.toolTip()).toPlainText();
    // Wrapping can leave Unicode line separators or newlines where the value had blanks. Turning
    // both into spaces lets a wrapped tooltip equal the one-line value.
    return text.replace(QChar::LineSeparator, u' ').replace(u'\n', u' ');
}

QByteArray crlf(QStringList lines) {
    // Every line, the last one included, ends in CRLF. The text is Latin-1 encoded, so the file
    // bytes are exactly the code points given, for example "[Hetfo]" then "H1=Matek" gives
    // "[Hetfo]\r\nH1=Matek\r\n".
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

// The file a fresh save writes for the given cell texts (empty ones left out) and skin.
QByteArray expectedFile(const QHash<QString, QByteArray>& cells, const QString& skin) {
    // Both arrays are indexed by day 0 to 4, and the key is the day letters plus the lesson
    // number, so day 2 lesson 5 is "SZ5" in section "Szerda".
    const char* sections[] = {"Hetfo", "Kedd", "Szerda", "Csutortok", "Pentek"};
    const char* keys[] = {"H", "K", "SZ", "CS", "P"};
    QByteArray out;
    for (int day = 0; day < 5; ++day) {
        out += QByteArray("[") + sections[day] + "]\r\n";
        for (int lesson = 1; lesson <= 8; ++lesson) {
            const QByteArray key = QByteArray(keys[day]) + QByteArray::number(lesson);
            // Each of the 40 keys is written even when it has no text, since value() gives an
            // empty array for a missing cell, for example "K1=\r\n".
            out += key + "=" + cells.value(QString::fromLatin1(key)) + "\r\n";
        }
    }
    // The skin section always comes last, after the five day sections, so a full save file is 5×9
    // day lines plus two skin lines.
    return out + "[SkinName]\r\nSkin=" + skin.toLatin1() + "\r\n";
}

// The text with a byte order mark, in UTF-16BE (2 bytes a unit) or UTF-32LE (4 bytes a character).
QByteArray withMark(const QString& text, int width) {
    // The size-4 array keeps the two NUL bytes that a C string would cut off.
    QByteArray out = width == 2 ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE\0\0", 4);
    // Only the lowest byte of each value is kept, so the callers shift the wanted byte down first.
    const auto put = [&out](unsigned value) { out.append(char(value & 0xFF)); };
    if (width == 2) {
        for (const QChar c : text) {
            // Width 2 writes each UTF-16 unit high byte first, for example U+0041 becomes 0x00
            // 0x41.
            put(c.unicode() >> 8);
            put(c.unicode());
        }
    } else {
        // Width 4 writes whole code points low byte first, four bytes each, for example U+0041
        // becomes 0x41 0 0 0.
        for (const char32_t c : text.toUcs4()) {
            for (int shift = 0; shift < 32; shift += 8)
                put(c >> shift);
        }
    }
    return out;
}
} // namespace

// Checks the main window. It holds one AppFixture for the whole object, and AppFixture also serves
// the static helpers used by the quit tests.
class TestMainWindow final : public QObject {
    Q_OBJECT

    AppFixture m_app;

private slots:
    // Qt Test calls init before every test function, so each slot starts from the state freshStart
    // leaves.
    void init() { m_app.freshStart(); }

    void layoutMatchesTheGrid() {
        const QFont applicationFont = QApplication::font();
        TForm1 form;
        // The cells' face stands in for the application's only while the cells are made: dialogs
        // still get the application's own.
        QCOMPARE(QApplication::font(), applicationFont);
        // The panel for day 4 starts at x 576 and is 137 wide, so it ends at 713, the client
        // width.
        QCOMPARE(form.clientArea()->size(), QSize(713, 226));
        const QStringList headings = {"Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek"};
        for (int day = 0; day < 5; ++day) {
            TsPanel* panel = form.panels()[day];
            // Panels are 144 apart with a 7-pixel gap, for example day 2 sits at x 288.
            QCOMPARE(panel->geometry(), QRect(144 * day, 6, 137, 217));
            QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
            TsLabel* heading = form.headings()[day];
            QCOMPARE(heading->Caption, headings[day]);
            // Headings sit 8 pixels inside their panel and 12 below the client top, whatever
            // widgets lie between.
            QCOMPARE(heading->mapTo(form.clientArea(), QPoint()), QPoint(144 * day + 8, 12));
            QCOMPARE(heading->size(), QSize(121, 13));
            QCOMPARE(heading->font().pixelSize(), 13);
            QVERIFY(heading->font().bold());
            for (int lesson = 1; lesson <= 8; ++lesson) {
                // Cells are stored day-major, so Szerda's first lesson (day 2, lesson 1) is index
                // 16.
                TsEdit* cell = form.cells()[day * 8 + lesson - 1];
                // Lesson rows are 24 apart below the heading, so lesson 1 is at y 30 and lesson 8
                // at y 198. Lesson 8 ends at 222, inside the panel's bottom at 223.
                QCOMPARE(cell->mapTo(form.clientArea(), QPoint()),
                         QPoint(144 * day + 8, 6 + 24 * lesson));
                QCOMPARE(cell->size(), QSize(121, 24));
                QCOMPARE(cell->font().pixelSize(), 13);
                QVERIFY(cell->font().bold());
                QCOMPARE(cell->Color, QColor(191, 196, 201));
                QCOMPARE(cell->FontColor, QColor(Qt::black));
                // The first three days use one skin section and the last two use the other.
                QCOMPARE(cell->SkinData.SkinSection(), day < 3 ? "TABLEFT" : "TABRIGHT");
            }
        }
        // The cell members must carry these object names, because findChild in the data-driven
        // read test looks cells up by name.
        QCOMPARE(form.P8->objectName(), "P8");
        QCOMPARE(form.Sz1->objectName(), "Sz1");
        QCOMPARE(form.Cs8->objectName(), "Cs8");
    }

    // The faces the system gives by kind (on Windows the message font of its dialogs, from
    // NONCLIENTMETRICS) outlive the making of the form, and the application's face is its own
    // again.
    void theSystemsFacesByKindStay() {
        const QFont application = QApplication::font();
        QFont message(QStringLiteral("DejaVu Serif"));
        // A family and size that differ from the application font make a font that was reset or
        // replaced show up in the comparisons.
        message.setPointSize(application.pointSize() + 3);
        // The font is set for the QMessageBox class only, so it tests per-class fonts separately
        // from the application-wide one.
        QApplication::setFont(message, "QMessageBox");
        {
            TForm1 form;
            QCOMPARE(QApplication::font("QMessageBox"), message);
            QCOMPARE(QApplication::font(), application);
        }
        // Puts the application font back so later slots start from it.
        QApplication::setFont(application);
    }

    void windowHasFixedSizeAndOnlyACloseBox() {
        TForm1 form;
        // Equal minimum and maximum sizes keep the window from being resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void firstShowingIsCentredLaterOnesKeepThePlace() {
        TForm1 form;
        form.Show();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // For example, a 1920×1080 screen and a 720-wide, 260-tall form give (600, 410). The max
        // with 0 keeps a form larger than the screen at the top-left edge instead of off-screen.
        QCOMPARE(form.pos(), QPoint(std::max(0, (screen.width() - form.width()) / 2),
                                    std::max(0, (screen.height() - form.height()) / 2)));
        // The move makes the kept position differ from the centred one, so the second Show can
        // only pass by keeping it.
        form.move(form.pos() + QPoint(-50, 30));
        const QPoint moved = form.pos();
        form.Hide();
        form.Show();
        QCOMPARE(form.pos(), moved);
    }

    void tabWalksTheCellsAndWrapsAround() {
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Focus is set first so the key goes to the given cell, and the widget that has focus
        // afterwards is returned.
        const auto press = [](TsEdit* from, Qt::Key key) {
            from->setFocus();
            QTest::keyClick(from, key);
            return QApplication::focusWidget();
        };
        // P8 is the last cell of the last day, so Tab wraps to the first cell of the first day.
        QCOMPARE(press(form.P8, Qt::Key_Tab), form.H1);
        QCOMPARE(press(form.H8, Qt::Key_Tab), form.K1);
        QCOMPARE(press(form.Sz8, Qt::Key_Tab), form.Cs1);
        // Backtab from a day's first cell goes to the previous day's last cell.
        QCOMPARE(press(form.K1, Qt::Key_Backtab), form.H8);
    }

    void protectedCellsTakeFocusButNoTyping() {
        // A file with content makes the form start locked, which the enabled state of the two menu
        // actions shows.
        m_app.writeFile(crlf({"[Hetfo]", "H1=Matek"}));
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(!form.ReadOnlyOn->isEnabled());
        QVERIFY(form.ReadOnlyOff->isEnabled());
        form.H1->setFocus();
        QCOMPARE(QApplication::focusWidget(), form.H1);
        // Neither typing nor Backspace changes the value while the cell is protected, though the
        // cell still took focus.
        QTest::keyClicks(form.H1, "xyz");
        QTest::keyClick(form.H1, Qt::Key_Backspace);
        QCOMPARE(form.H1->text(), "Matek");

        // The click handlers are called directly with a null sender, so they must not use the
        // sender.
        form.ReadOnlyOffClick(nullptr);
        QVERIFY(form.ReadOnlyOn->isEnabled());
        QVERIFY(!form.ReadOnlyOff->isEnabled());
        // end(false) moves the cursor to the end without selecting, so the typed text is appended.
        form.H1->end(false);
        QTest::keyClicks(form.H1, "ika");
        QCOMPARE(form.H1->text(), "Matekika");
        for (TsEdit* cell : form.cells())
            QVERIFY(!cell->isReadOnly());
    }

    void startsWithTheFilesTextsOrEmpty_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("skin");
        // A null QByteArray means no file is written at all, unlike an empty file.
        QTest::newRow("no file") << QByteArray() << "H1"
                                 << ""
                                 << "Alu";
        QTest::newRow("upper-case keys for Sz and Cs")
            << crlf({"[Szerda]", "SZ1=Rajz", "[Csutortok]", "CS8=Tesi", "[SkinName]", "Skin=Fa"})
            << "Sz1"
            << "Rajz"
            << "Fa";
        QTest::newRow("other letter cases") << crlf({"[csutortok]", "cs8=Ének"}) << "Cs8"
                                            << "Ének"
                                            << "Alu";
        QTest::newRow("accents in Windows-1250")
            << QByteArray("[Pentek]\r\nP2=\xf5\xfb\r\n") << "P2"
            << "őű"
            << "Alu";
        // Only the exact skin name is taken. A differently cased one falls back to "Alu", like a
        // missing one.
        QTest::newRow("skin name no skin bears") << crlf({"[SkinName]", "Skin=fa"}) << "H1"
                                                 << ""
                                                 << "Alu";
        // The mark lets the reader detect UTF-16BE, so characters outside Latin-1 survive reading.
        QTest::newRow("UTF-16BE") << withMark("[Kedd]\r\nK2=Kémia ✓\r\n[SkinName]\r\nSkin=Fa", 2)
                                  << "K2"
                                  << "Kémia ✓"
                                  << "Fa";
    }
    void startsWithTheFilesTextsOrEmpty() {
        QFETCH(QByteArray, file);
        QFETCH(QString, cell);
        QFETCH(QString, text);
        QFETCH(QString, skin);
        // crlf and withMark never return a null array, so only the "no file" row skips writing.
        if (!file.isNull())
            m_app.writeFile(file);
        TForm1 form;
        QCOMPARE(form.findChild<TsEdit*>(cell)->text(), text);
        QCOMPARE(form.sSkinManager1->SkinName(), skin);
        for (TsEdit* other : form.cells())
            QVERIFY(other->isReadOnly());
        QVERIFY(m_app.errorBoxes->boxes.empty());
        // Ties the file's existence to the row: rows without a file must still have none after the
        // form is built.
        QCOMPARE(QFile::exists(m_app.path()), !file.isNull()); // reading never creates the file
    }

    void longTextsShowTheirStartAndATooltip() {
        const QString longText = "Ne felejtsd el a tornazsákot, a tollat és a füzetet is!";
        // Only a short H2 follows, so H1 is the only cell too long for its width.
        m_app.writeFile(QByteArray("[Hetfo]\r\nH1=") + longText.toLatin1() + "\r\nH2=Rajz\r\n");
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.H1->text(), longText);
        // A loaded long value shows its beginning, with the cursor at 0, not its end.
        QCOMPARE(form.H1->cursorPosition(), 0);
        QVERIFY(!form.H1->textFits());
        QCOMPARE(shownTip(*form.H1), longText);
        QVERIFY(form.H2->textFits());
        QCOMPARE(form.H2->toolTip(), QString());

        // Typed at the end, then left: the cell shows the beginning again.
        form.ReadOnlyOffClick(nullptr);
        form.H1->setFocus();
        form.H1->end(false);
        QTest::keyClicks(form.H1, " Holnap!");
        // Typing at the end leaves the cursor past the visible start. Moving focus to H2 must
        // bring it back to 0.
        QVERIFY(form.H1->cursorPosition() > 0);
        form.H2->setFocus();
        // Focus leaving the cell is what scrolls it back to the start, and the tooltip follows the
        // new value.
        QCOMPARE(form.H1->cursorPosition(), 0);
        QCOMPARE(shownTip(*form.H1), longText + " Holnap!");

        // Shortened until it fits: the tooltip goes.
        form.H1->setText("Tesi");
        QCOMPARE(form.H1->toolTip(), QString());
    }

    void pointerTellsWhetherTypingIsPossible() {
        TForm1 form;
        for (TsEdit* cell : form.cells())
            QCOMPARE(cell->cursor().shape(), Qt::ArrowCursor);
        form.ReadOnlyOffClick(nullptr);
        for (TsEdit* cell : form.cells())
            QCOMPARE(cell->cursor().shape(), Qt::IBeamCursor);
        form.ReadOnlyOnClick(nullptr);
        for (TsEdit* cell : form.cells())
            QCOMPARE(cell->cursor().shape(), Qt::ArrowCursor);
    }

    void aValueOfAnyLengthComesBackWhole() {
        QString text;
        // The loop appends "0,", "1,", and so on until there are at least 40000 characters, well
        // beyond what fits in the cell.
        for (int i = 0; text.size() < 40000; ++i)
            text += QString::number(i) + u',';
        m_app.writeFile("[Kedd]\r\nK4=" + text.toLatin1() + "\r\n");
        ScriptedQuitAnswer quit(QuitAnswer::Yes);
        TForm1 form;
        // wholeText is compared separately from text, which may hold less for long values, and the
        // size check comes first to give a short failure message.
        QCOMPARE(form.K4->wholeText().size(), text.size());
        QCOMPARE(form.K4->wholeText(), text);
        QVERIFY(AppFixture::closeEndsProgram(form));
        QVERIFY(m_app.readFile().contains("\r\nK4=" + text.toLatin1() + "\r\n"));
    }

    // A value of megabytes (a damaged or hostile file) must not stall the start or the tooltip:
    // the cell lays out and measures only its beginning, and the value goes back as it came.
    void aHugeValueShowsItsBeginningAndComesBackAsItCame_data() {
        QTest::addColumn<QString>("typed"); // at the cell's start, after unlocking
        QTest::newRow("untouched") << QString();
        QTest::newRow("typed into") << QStringLiteral("Új ");
    }
    void aHugeValueShowsItsBeginningAndComesBackAsItCame() {
        QFETCH(QString, typed);
        QByteArray value;
        // Appends numbered items until the value reaches 1 MiB, so the cell must cut what it lays
        // out.
        for (int i = 0; value.size() < 1024 * 1024; ++i)
            value += (i > 0 ? ", \xc9nek-zene " : "\xc9nek-zene ") + QByteArray::number(i);
        m_app.writeFile(expectedFile({{"H1", "Matek"}, {"K4", value}}, "Alu"));
        ScriptedQuitAnswer quit(QuitAnswer::Yes);
        TForm1 form;
        // The cell's visible text is capped at EditableLength, while the whole value stays
        // elsewhere to be saved.
        QVERIFY(form.K4->text().size() <= TsEdit::EditableLength);
        QVERIFY(form.K4->text().startsWith(u"Ének-zene 0, Ének-zene 1, "));
        QVERIFY(!form.K4->textFits());
        const QString tip = shownTip(*form.K4);
        QVERIFY(tip.startsWith(u"Ének-zene 0, Ének-zene 1, "));
        // A cut tooltip ends in an ellipsis and holds more than half of ToolTipLength.
        QVERIFY(tip.endsWith(u'…'));
        QVERIFY(tip.size() > TsEdit::ToolTipLength / 2);
        // Spaces are removed before counting because shownTip turned line breaks into spaces. The
        // bound allows one character more than ToolTipLength.
        QVERIFY(QString(tip).remove(u' ').size() <= TsEdit::ToolTipLength + 1); // lines break

        form.ReadOnlyOffClick(nullptr);
        form.K4->setFocus();
        form.K4->home(false);
        // home(false) puts the cursor at the start, so the typed text goes in front of the value.
        // The untouched row types nothing.
        QTest::keyClicks(form.K4, typed);
        form.H1->setText("Rajz"); // so that the file is written anew
        QVERIFY(AppFixture::closeEndsProgram(form));
        // The saved value is the typed text followed by the full original value, not the shortened
        // text the cell showed.
        QCOMPARE(m_app.readFile(),
                 expectedFile({{"H1", "Rajz"}, {"K4", typed.toLatin1() + value}}, "Alu"));
    }

    void closeAnswers_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("yes") << int(QuitAnswer::Yes) << true;
        QTest::newRow("no") << int(QuitAnswer::No) << false;
        // The data rows show that Cancel also ends the program and saves, like Yes. Only No keeps
        // it running.
        QTest::newRow("cancel") << int(QuitAnswer::Cancel) << true;
    }
    void closeAnswers() {
        QFETCH(int, answer);
        QFETCH(bool, ends);
        ScriptedQuitAnswer quit{QuitAnswer(answer)};
        // The tray is scripted as available, so Elrejts1Click hides the window for real before the
        // quit.
        ScriptedTray tray(true); // so that "Elrejt" really hides the window
        TForm1 form;
        form.ReadOnlyOffClick(nullptr);
        form.K3->setText("Fizika");
        form.Elrejts1Click(nullptr);
        // closeEndsProgram reports whether the close sequence ended the program. It must match the
        // data row's ends flag.
        QCOMPARE(AppFixture::closeEndsProgram(form), ends);
        QCOMPARE(quit.asked, 1);
        QVERIFY(form.isVisible()); // the question shows the window whatever the answer
        if (ends)
            QCOMPARE(m_app.readFile(), expectedFile({{"K3", "Fizika"}}, "Alu"));
        else
            QVERIFY(!QFile::exists(m_app.path()));
    }

    void closeBoxAndAltF4RunTheCloseSequence() {
        ScriptedQuitAnswer quit(QuitAnswer::No);
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // close() returns false because the close event is refused, and the quit question is asked
        // in its place.
        QVERIFY(!form.close()); // the window never closes by itself
        QCOMPARE(quit.asked, 1);
        // Alt+F4 goes through the same question, which raises the count to 2, and the window
        // stays.
        QTest::keyClick(&form, Qt::Key_F4, Qt::AltModifier);
        QCOMPARE(quit.asked, 2);
        QVERIFY(form.isVisible());
    }

    void failedSaveKeepsRunningAndASecondQuitTriesAgain() {
        ScriptedQuitAnswer quit(QuitAnswer::Yes);
        TForm1 form;
        // A folder where the file should be, since the start (which would say so): no write can
        // succeed.
        QVERIFY(QDir().mkpath(m_app.path()));
        form.H1->setText("Irodalom");
        // A failed save keeps the program running with the typed texts, and shows one error box
        // captioned with the program name.
        QVERIFY(!AppFixture::closeEndsProgram(form));
        QCOMPARE(m_app.errorBoxes->boxes.size(), std::size_t(1));
        QCOMPARE(m_app.errorBoxes->boxes[0].caption, "tst_mainwindow");
        QCOMPARE(m_app.errorBoxes->boxes[0].text,
                 QStringLiteral("Nem sikerült írni: %1: ez egy mappa; nem írom felül.")
                     .arg(QDir::toNativeSeparators(m_app.path())));
        QCOMPARE(form.H1->text(), "Irodalom");

        // Once the folder is removed, the same quit path is asked again and writes the file.
        QVERIFY(QDir().rmdir(m_app.path()));
        QVERIFY(AppFixture::closeEndsProgram(form));
        QCOMPARE(quit.asked, 2);
        QCOMPARE(m_app.readFile(), expectedFile({{"H1", "Irodalom"}}, "Alu"));
    }

    void afterAFailedSaveTheUserMayEndWithoutIt_data() {
        QTest::addColumn<bool>("endWithoutSaving");
        QTest::newRow("Igen ends, the file untouched") << true;
        QTest::newRow("Nem keeps running with the texts") << false;
    }
    void afterAFailedSaveTheUserMayEndWithoutIt() {
        QFETCH(bool, endWithoutSaving);
        // The second argument is the scripted answer to the "end without saving" question asked
        // after a failed save.
        ScriptedQuitAnswer quit(QuitAnswer::Yes, endWithoutSaving);
        TForm1 form;
        QVERIFY(QDir().mkpath(m_app.path())); // a folder where the file should be, since the start
        form.H1->setText("Irodalom");
        QCOMPARE(AppFixture::closeEndsProgram(form), endWithoutSaving);
        // Only the write error is boxed before the question. The question itself is not an error
        // box.
        QCOMPARE(m_app.errorBoxes->boxes.size(),
                 std::size_t(1)); // the reason first, then the question
        QCOMPARE(quit.askedWithoutSaving, 1);
        // The folder stays in both rows: ending without saving leaves the path untouched.
        QVERIFY(QFileInfo(m_app.path()).isDir());
        QCOMPARE(form.H1->text(), "Irodalom");
    }

    void endingWithoutAQuestionSaves_data() {
        QTest::addColumn<bool>("writable");
        QTest::newRow("saved") << true;
        QTest::newRow("save fails, ends all the same") << false;
    }
    void endingWithoutAQuestionSaves() {
        QFETCH(bool, writable);
        ScriptedQuitAnswer quit(QuitAnswer::No);
        TForm1 form;
        if (!writable)
            QVERIFY(QDir().mkpath(m_app.path())); // since the start, which would say so in a box
        form.P5->setText("Kémia");
        // Scheduled with a zero timer so runCloseSequence(false) runs inside the event loop that
        // runUntilTheEnd starts. Its success is checked there.
        QTimer::singleShot(0, &form, [&form] { QVERIFY(form.runCloseSequence(false)); });
        // runUntilTheEnd must return 0, the normal exit code, when the sequence ends the program.
        QCOMPARE(AppFixture::runUntilTheEnd(), 0);
        QCOMPARE(quit.asked, 0);
        QCOMPARE(quit.askedWithoutSaving, 0);
        // A close sequence without questions shows no error box either, even when the save fails.
        QVERIFY(m_app.errorBoxes->boxes.empty()); // nobody is there to read a box
        if (writable)
            QCOMPARE(m_app.readFile(), expectedFile({{"P5", "K\xe9mia"}}, "Alu"));
        else
            QVERIFY(QFileInfo(m_app.path()).isDir());
    }

    void aFileThatIsNotOursIsShownEmptyAndNeverWritten_data() {
        QTest::addColumn<QByteArray>("file");
        // A size of 0 means the file is left as written.
        QTest::addColumn<qint64>("size"); // grown with NULs to this size, sparse
        QTest::addColumn<QString>("reason");
        const QByteArray timetable = crlf({"[Hetfo]", "H1=Matek", "[SkinName]", "Skin=Fa"});
        QTest::newRow("UTF-32") << withMark(QString::fromLatin1(timetable), 4) << qint64(0)
                                << "ismeretlen kódolású (például UTF-32)";
        QTest::newRow("over the size cap")
            << timetable << TIniFile::MaxFileSize + 1 << "nagyobb 64 MiB-nál";
    }
    // Nothing of it is damaged: it is said once at the start, and every quit says why it saves
    // nothing there, before the user may end without saving.
    void aFileThatIsNotOursIsShownEmptyAndNeverWritten() {
        QFETCH(QByteArray, file);
        QFETCH(qint64, size);
        QFETCH(QString, reason);
        m_app.writeFile(file);
        // resize grows the file past TIniFile::MaxFileSize with NUL bytes, so the reader must
        // refuse it by size alone.
        if (size > 0)
            QVERIFY(QFile(m_app.path()).resize(size));
        const QString shown = QDir::toNativeSeparators(m_app.path());

        // The "end without saving" answer is No at first, so the first quit must keep running.
        ScriptedQuitAnswer quit(QuitAnswer::Yes, false);
        TForm1 form;
        for (TsEdit* cell : form.cells())
            QCOMPARE(cell->text(), QString());
        QCOMPARE(form.sSkinManager1->SkinName(), "Alu");
        QCOMPARE(m_app.errorBoxes->boxes.size(), std::size_t(1));
        QCOMPARE(m_app.errorBoxes->boxes[0].caption, "tst_mainwindow");
        QCOMPARE(m_app.errorBoxes->boxes[0].text,
                 QStringLiteral("Az órarendfájl (%1) %2, ezért a program nem "
                                "olvassa be, és nem is ír bele: az órarend "
                                "üresen indul.")
                     .arg(shown, reason));

        form.H1->setText("Irodalom");
        QVERIFY(!AppFixture::closeEndsProgram(form));
        QCOMPARE(m_app.errorBoxes->boxes.size(), std::size_t(2));
        QCOMPARE(m_app.errorBoxes->boxes[1].text,
                 QStringLiteral("Az órarendfájl (%1) %2, ezért a program nem ír "
                                "bele: az órarend nincs elmentve.")
                     .arg(shown, reason));
        QCOMPARE(quit.askedWithoutSaving, 1);
        // Changing the scripted answer between quits shows that only the user's Yes lets the
        // program end without a save. Each quit adds another box.
        quit.quitWithoutSaving = true;
        QVERIFY(AppFixture::closeEndsProgram(form));
        QCOMPARE(m_app.errorBoxes->boxes.size(), std::size_t(3));

        // The file on disk keeps its old size, the grown one or the one written.
        QCOMPARE(QFileInfo(m_app.path()).size(), size > 0 ? size : file.size());
        QFile kept(m_app.path());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // Reading the first file.size() bytes checks the content too, so no save touched the file.
        QCOMPARE(kept.read(file.size()), file);
    }

    // Hand-edited school-day settings that cannot be used: one box names them all, the cells are
    // shown, and a save leaves the damaged values as they were.
    void damagedSettingsAreToldInOneBoxAndKept() {
        const QByteArray damaged = "[Csengetes]\r\n3=8:70-9:10\r\n[Jelzes]\r\nPerc=30\r\n";
        m_app.writeFile(crlf({"[Hetfo]", "H1=Matek"}) + damaged);
        ScriptedQuitAnswer quit(QuitAnswer::Yes);
        TForm1 form;
        QCOMPARE(form.H1->text(), "Matek");
        QCOMPARE(m_app.errorBoxes->boxes.size(), std::size_t(1));
        QCOMPARE(m_app.errorBoxes->boxes[0].caption, "tst_mainwindow");
        // Both bad settings are reported in one box, one line each, in the order they appear in
        // the file.
        QCOMPARE(m_app.errorBoxes->boxes[0].text,
                 "A [Csengetes] szakasz 3 kulcsának értéke („8:70-9:10”) nem érvényes csengetési "
                 "idő, ezért a program nem veszi figyelembe.\nA [Jelzes] szakasz Perc kulcsának "
                 "értéke („30”) nem 0 és 15 közötti egész szám, ezért a program nem veszi "
                 "figyelembe.");
        form.H2->setText("Rajz");
        QVERIFY(AppFixture::closeEndsProgram(form));
        QVERIFY(m_app.readFile().contains("\r\nH2=Rajz\r\n"));
        // The damaged lines are written back byte for byte next to the new H2 value.
        QVERIFY(m_app.readFile().contains(damaged));
    }

    // A folder by the file's name is told at the start, not only at the first quit; the quit
    // then fails as any save that cannot replace the file.
    void aFolderByTheFilesNameIsToldAtTheStart() {
        // The folder exists before the form is built, so reading meets it at start-up.
        QVERIFY(QDir().mkpath(m_app.path()));
        const QString shown = QDir::toNativeSeparators(m_app.path());
        ScriptedQuitAnswer quit(QuitAnswer::Yes, false);
        TForm1 form;
        QCOMPARE(m_app.errorBoxes->boxes.size(), std::size_t(1));
        QCOMPARE(m_app.errorBoxes->boxes[0].text,
                 QStringLiteral("Az órarendfájl (%1) nem közönséges fájl (hanem mappa, eszköz vagy "
                                "csővezeték), ezért a program nem olvassa be, és nem is ír bele: "
                                "az órarend üresen indul.")
                     .arg(shown));
        form.H1->setText("Irodalom");
        QVERIFY(!AppFixture::closeEndsProgram(form));
        QCOMPARE(m_app.errorBoxes->boxes.size(), std::size_t(2));
        QCOMPARE(m_app.errorBoxes->boxes[1].text,
                 QStringLiteral("Nem sikerült írni: %1: ez egy mappa; nem írom felül.").arg(shown));
        QVERIFY(QFileInfo(m_app.path()).isDir());
    }

    void savedFileKeepsForeignLines() {
        m_app.writeFile(crlf({"; my notes", "[Hetfo]", "H1=Matek", "[Extra]", "x=1"}));
        ScriptedQuitAnswer quit(QuitAnswer::Yes);
        TForm1 form;
        QVERIFY(AppFixture::closeEndsProgram(form));
        const QByteArray written = m_app.readFile();
        // Lines the program does not know are kept where they were. Missing lesson keys like H2
        // are written empty after the known ones.
        QVERIFY(written.startsWith("; my notes\r\n[Hetfo]\r\nH1=Matek\r\nH2=\r\n"));
        QVERIFY(written.contains("[Extra]\r\nx=1\r\n"));
        // The skin section is moved to or kept at the end of the file.
        QVERIFY(written.endsWith("[SkinName]\r\nSkin=Alu\r\n"));
    }
};

// Checks the two quit questions on their own, without a form, by acting on the modal dialog from a
// timer.
class TestQuitDialog final : public QObject {
    Q_OBJECT

    enum Action { Enter, Esc, CloseBox, AltF4, ClickIgen };
    // Does to the open dialog what a user would.
    static void actOn(QMessageBox* box, int action) {
        // Keys go to the focused widget, which is the button that has focus in the dialog. The
        // dialog itself is used only when nothing has focus.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        switch (action) {
        case Enter:
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        case Esc:
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        case CloseBox:
            box->close();
            break;
        case AltF4:
            QTest::keyClick(focus, Qt::Key_F4, Qt::AltModifier);
            break;
        default:
            // The "&Igen" button is found by its text, since the dialog has no fixed order of
            // buttons.
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == "&Igen")
                    button->click();
            }
            break;
        }
    }

    // Must be called before the blocking ask function. The timer fires once the dialog's own event
    // loop is running.
    static void whenDialogOpens(std::function<void(QMessageBox*)> act) {
        // 50 ms gives the dialog time to open and become the active modal widget. A
        // non-QMessageBox modal fails the QVERIFY.
        QTimer::singleShot(50, [act] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            act(box);
        });
    }

private slots:
    void looksAsPromised() {
        whenDialogOpens([](QMessageBox* box) {
            QCOMPARE(box->windowTitle(), "Megerősítés");
            QCOMPARE(box->text(), " Egész biztosan kilépsz ? ");
            QCOMPARE(box->icon(), QMessageBox::Question);
            const QList<QAbstractButton*> buttons = box->buttons();
            QCOMPARE(buttons.size(), 2);
            // Yes is the default for the plain quit question, so Enter ends the program, while No
            // is the escape button.
            QCOMPARE(box->defaultButton()->text(), "&Igen");
            QCOMPARE(box->escapeButton()->text(), "&Nem");
            box->defaultButton()->click();
        });
        // The lambda clicks the default button, so the answer must be Yes.
        QCOMPARE(askQuitConfirmation(), QuitAnswer::Yes);
    }

    void keysAndFrameGiveTheirAnswers_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("answer");
        QTest::newRow("Enter") << int(Enter) << int(QuitAnswer::Yes);
        QTest::newRow("Esc") << int(Esc) << int(QuitAnswer::No);
        QTest::newRow("close box") << int(CloseBox) << int(QuitAnswer::Cancel);
        QTest::newRow("Alt+F4") << int(AltF4) << int(QuitAnswer::Cancel);
    }
    void keysAndFrameGiveTheirAnswers() {
        QFETCH(int, action);
        QFETCH(int, answer);
        whenDialogOpens([action](QMessageBox* box) { actOn(box, action); });
        // Enter gives Yes and Esc gives No. Closing the frame, with the close box or with Alt+F4,
        // gives Cancel, which is neither button.
        QCOMPARE(int(askQuitConfirmation()), answer);
    }

    void endingWithoutSavingNeedsAnExplicitYes_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("ends");
        // The default is Nem in this question, so Enter declines and only a click on Igen ends
        // without saving.
        QTest::newRow("Enter (the default is Nem)") << int(Enter) << false;
        QTest::newRow("Esc") << int(Esc) << false;
        QTest::newRow("close box") << int(CloseBox) << false;
        QTest::newRow("Alt+F4") << int(AltF4) << false;
        QTest::newRow("Igen") << int(ClickIgen) << true;
    }
    void endingWithoutSavingNeedsAnExplicitYes() {
        QFETCH(int, action);
        QFETCH(bool, ends);
        whenDialogOpens([action](QMessageBox* box) {
            QCOMPARE(box->windowTitle(), "Megerősítés");
            QCOMPARE(box->text(), "A mentés nem sikerült. Kilépsz mentés nélkül?");
            QCOMPARE(box->defaultButton()->text(), "&Nem");
            QCOMPARE(box->escapeButton()->text(), "&Nem");
            actOn(box, action);
        });
        // askQuitWithoutSaving returns true only when the dialog was answered with Igen.
        QCOMPARE(askQuitWithoutSaving(), ends);
    }
};

// Both test objects run under one QApplication, and the status is nonzero if either had a failure.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Otherwise Qt would quit the application when the last test window closes or hides, and
    // runUntilTheEnd and later tests rely on the loop not ending that way.
    QApplication::setQuitOnLastWindowClosed(false);
    int status = 0;
    TestMainWindow mainWindow;
    // Statuses are combined with OR, so the result shows that something failed but is not a count
    // of failures.
    status |= QTest::qExec(&mainWindow, argc, argv);
    TestQuitDialog quitDialog;
    status |= QTest::qExec(&quitDialog, argc, argv);
    return status;
}
#include "tst_mainwindow.moc"
