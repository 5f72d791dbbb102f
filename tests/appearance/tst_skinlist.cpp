/*
 * Tests for the list of skins at the head of the window menu: which names availableSkinNames takes
 * from a skin directory and in what order, how the ColumnMenu lays items out in columns and pages,
 * how the mouse and keys move through it, and what choosing a skin does. The Fixture fills a
 * temporary directory, points a TsSkinManager at it, sets a skin and builds the window menu, then
 * finds the list by its object name. Error boxes are recorded rather than shown; init clears the
 * record and any callback run when a box appears. Several tests pop the list up and skip under
 * Wine when it never appears.
 */
#include "Resources.h"
#include "appearance/SkinWiring.h"
#include "appearance/TsSkinManager.h"
#include "appearance/style/TsSkinStyle.h"
#include "appearance/window/ColumnMenu.h"
#include "appearance/window/SkinList.h"
#include "appearance/window/WindowMenu.h"
#include "support/BuiltInSkin.h"
#include "support/ErrorBoxRecorder.h"
#include "support/UnderWine.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Fills a skin directory: "name/" is an empty folder, "name/Options.dat" a folder skin, anything
// else a file; files ending in ".asz" get a real packed skin.
void fillDirectory(const QString& root, const QStringList& entries) {
    // "alma/Options.dat" makes the folder alma with a file in it; "Ures/" makes only the folder; a
    // packed ".asz" gets the KékÜveg skin's data and every other file the single byte "x".
    for (const QString& entry : entries) {
        const QString path = root + "/" + entry;
        if (entry.endsWith('/')) {
            QDir().mkpath(path);
            continue;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(entry.endsWith(".asz") ? builtInData("KékÜveg") : QByteArray("x"));
    }
}

// Separators appear as "-" so a whole list can be compared with one QStringList.
QStringList texts(const QList<QAction*>& actions) {
    QStringList result;
    for (const QAction* action : actions)
        result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}
} // namespace

// The skin list at the head of the window menu.
// Under Wine a popup list now and then never reports itself exposed, however long the test waits:
// there is then nothing to check. Everywhere else that is a failure.
#define WAIT_FOR_LIST(list)                                                                        \
    do {                                                                                           \
        if (!QTest::qWaitForWindowExposed(list, runningUnderWine() ? 20000 : 5000)) {              \
            if (runningUnderWine())                                                                \
                QSKIP("under Wine the popup list did not come up");                                \
            QFAIL("the list did not come up");                                                     \
        }                                                                                          \
    } while (false)

// Test object for the skin list; its error recorder is shared by all tests and reset in init.
class TestSkinList final : public QObject {
    Q_OBJECT

    ErrorBoxRecorder m_errorBoxes;

    // A manager over a skin directory holding entries, and a window menu built for it.
    struct Fixture {
        // Declared before manager, so the directory exists when the constructor fills it.
        QTemporaryDir root;
        TsSkinManager manager{nullptr};
        QWidget window;
        QMenu* menu = nullptr;
        ColumnMenu* list = nullptr;

        // The skin is set after the directory is filled so a name found only in the directory can
        // be chosen; the menu is built last so it shows that skin checked.
        explicit Fixture(const QStringList& entries, const QString& skinName = "Alu") {
            fillDirectory(root.path(), entries);
            manager.InternalSkins = TsSkinManager::builtInSkins();
            manager.SkinDirectory = root.path();
            manager.setSkinName(skinName);
            menu = buildWindowMenu(&window, &manager, {});
            // findChild returns nullptr when no list has that object name;
            // menuStartsWithTheSkinList checks it.
            list = menu->findChild<ColumnMenu*>(WindowMenuNames::skinList);
        }
        // Matches the action's text exactly, so a caption with doubled ampersands must be asked
        // for as it is; nullptr if no item has that text.
        QAction* item(const QString& text) const {
            for (QAction* action : list->actions())
                if (action->text() == text)
                    return action;
            return nullptr;
        }
    };

private slots:
    void initTestCase() { initKvaltorResources(); }
    void init() {
        m_errorBoxes.boxes.clear();
        // Removes a callback an earlier test may have left.
        m_errorBoxes.whenShown = {};
    }

    void names_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("expected");
        const QStringList builtIn{"Alu", "Fa", "KékÜveg"};
        QTest::newRow("empty directory") << QStringList{} << builtIn;
        // Built-in "Fa" and folder "Fa" both stay, "fa" from a file comes after them, and "alma"
        // sorts before "Alu" regardless of case.
        QTest::newRow("sorted without regard to case, duplicates kept")
            << QStringList{"Zold.asz", "alma/Options.dat", "Fa/Options.dat", "fa.asz"}
            << QStringList{"alma", "Alu", "Fa", "Fa", "fa", "KékÜveg", "Zold"};
        QTest::newRow("names beginning with a dot skipped")
            << QStringList{".rejtett.asz", ".git/Options.dat", "Lathato.asz"}
            << QStringList{"Alu", "Fa", "KékÜveg", "Lathato"};
        // ".ASZ" and ".Asz" files are not skins; only "Kicsi.asz" is listed.
        QTest::newRow("only the lower-case extension counts")
            << QStringList{"Nagy.ASZ", "Vegyes.Asz", "Kicsi.asz"}
            << QStringList{"Alu", "Fa", "Kicsi", "KékÜveg"};
        // "Tel.2024.asz" is listed as "Tel".
        QTest::newRow("a file's name ends at its first dot")
            << QStringList{"Tel.2024.asz"} << QStringList{"Alu", "Fa", "KékÜveg", "Tel"};
        // A folder skin keeps its full name, dots included.
        QTest::newRow("a folder's name is whole")
            << QStringList{"Uj.v2/Options.dat"} << QStringList{"Alu", "Fa", "KékÜveg", "Uj.v2"};
        // A folder without Options.dat, a file in a folder, a ".txt" file and a file called "asz"
        // with no dot add nothing to the built-in names.
        QTest::newRow("folders without Options.dat and other files are no skins")
            << QStringList{"Ures/", "Masik/kep.bmp", "olvass.txt", "asz"} << builtIn;
#ifdef Q_OS_UNIX // Windows allows no line breaks in file names
        QTest::newRow("names with a line break left out")
            << QStringList{"Ket\nsor.asz", "Harom\rsor/Options.dat", "Egy sor.asz"}
            << QStringList{"Alu", "Egy sor", "Fa", "KékÜveg"};
#endif
    }
    void names() {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, expected);
        QTemporaryDir root;
        fillDirectory(root.path(), entries);
        // Calls the name function directly, with no manager or menu.
        QCOMPARE(availableSkinNames({"Alu", "Fa", "KékÜveg"}, root.path()), expected);
    }

    void missingDirectoryListsTheBuiltInSkins() {
        // A directory that does not exist yields the built-in names alone, not an error.
        QCOMPARE(availableSkinNames({"Alu", "Fa", "KékÜveg"}, "/nonexistent/kvaltor/skins"),
                 QStringList({"Alu", "Fa", "KékÜveg"}));
    }

    void menuStartsWithTheSkinList() {
        Fixture fixture({"Sajat.asz"}, "Fa");
        QVERIFY(fixture.list != nullptr);
        // The window menu's first action opens the skin list.
        QCOMPARE(fixture.menu->actions().first()->menu(), fixture.list);
        QCOMPARE(fixture.list->title(), "Rendelkezésreálló felület");
        QCOMPARE(texts(fixture.list->actions()), QStringList({"Alu", "Fa", "KékÜveg", "Sajat"}));
        for (QAction* action : fixture.list->actions()) {
            QVERIFY(action->isCheckable());
            // One exclusive group means choosing one skin unchecks the other.
            QVERIFY(action->actionGroup() != nullptr && action->actionGroup()->isExclusive());
            QCOMPARE(action->isChecked(), action->text() == "Fa");
        }
    }

    void theCheckMarkNeedsTheExactName() {
        // "fa" from the directory is another name than the "Fa" in force.
        Fixture fixture({"fa.asz"}, "Fa");
        QVERIFY(fixture.item("Fa")->isChecked());
        QVERIFY(!fixture.item("fa")->isChecked());
    }

    void twentyFiveSkinsInTwoColumns() {
        QStringList entries;
        for (int i = 1; i <= 22; ++i)
            entries.append(QStringLiteral("S%1.asz").arg(i, 2, 10, QChar('0')));
        Fixture fixture(entries);
        const QList<QAction*> items = fixture.list->actions();
        // 22 directory skins plus the 3 built-in ones.
        QCOMPARE(items.size(), 25);
        QCOMPARE(fixture.list->columnCount(), 2);
        const QRect first = fixture.list->itemRect(items[0]);
        for (int i = 1; i < 20; ++i) {
            const QRect rect = fixture.list->itemRect(items[i]);
            QCOMPARE(rect.left(), first.left());
            // The first 20 items stack with no gap, each starting on the pixel after the one
            // above.
            QCOMPARE(rect.top(), fixture.list->itemRect(items[i - 1]).bottom() + 1);
        }
        // Item 20 opens the second column at the first item's height, holding items 20–24.
        const QRect twentyFirst = fixture.list->itemRect(items[20]);
        QVERIFY(twentyFirst.left() > first.right());
        QCOMPARE(twentyFirst.top(), first.top());
        for (int i = 21; i < 25; ++i)
            QCOMPARE(fixture.list->itemRect(items[i]).left(), twentyFirst.left());
        const QSize size = fixture.list->sizeHint();
        QVERIFY(size.width() > fixture.list->itemRect(items[24]).right());
        QVERIFY(size.height() > fixture.list->itemRect(items[19]).bottom());
        // Two columns keep the list shorter than 22 rows would be.
        QVERIFY(size.height() < first.height() * 22);
    }

    void columnsAnswerTheMouseAndTheArrowKeys() {
        QStringList entries;
        for (int i = 1; i <= 22; ++i)
            entries.append(QStringLiteral("S%1.asz").arg(i, 2, 10, QChar('0')));
        Fixture fixture(entries);
        ColumnMenu& list = *fixture.list;
        const QList<QAction*> items = list.actions();
        list.popup(QPoint(10, 10));
        WAIT_FOR_LIST(&list);
        list.setActiveAction(items[3]);
        // Right moves 20 items on, from item 3 to item 23; Left goes back.
        QTest::keyClick(&list, Qt::Key_Right);
        QCOMPARE(list.activeAction(), items[23]);
        QTest::keyClick(&list, Qt::Key_Left);
        QCOMPARE(list.activeAction(), items[3]);
        // Item 30 does not exist, so Right from item 10 stops at the last item, 24.
        list.setActiveAction(items[10]); // no sixth row beyond: the last item of the column
        QTest::keyClick(&list, Qt::Key_Right);
        QCOMPARE(list.activeAction(), items[24]);

        // Sorted, the list runs Alu, Fa, KékÜveg, S01…, so items[22] is "S20".
        QSignalSpy chosen(items[22], &QAction::triggered);
        const QPoint where = list.itemRect(items[22]).center();
        QTest::mouseMove(&list, where);
        QTest::mouseClick(&list, Qt::LeftButton, {}, where);
        QCOMPARE(chosen.count(), 1);
        // Choosing an item closes the list.
        QVERIFY(!list.isVisible());
        // Polls, since the skin changes only after the click has returned.
        QTRY_COMPARE(fixture.manager.SkinName(), "S20");
    }

    void theSkinsStyleDrawsEveryItem() {
        TsSkinStyle& style = installSkinStyle(*qApp);
        QStringList entries;
        for (int i = 1; i <= 22; ++i)
            entries.append(QStringLiteral("S%1.asz").arg(i, 2, 10, QChar('0')));
        Fixture fixture(entries, "Fa");
        // From here the list is drawn by the installed skin style with Fa in force.
        paintSkinsOf(&fixture.manager, style);
        fixture.list->popup(QPoint(10, 10));
        WAIT_FOR_LIST(fixture.list);
        const QImage shown = fixture.list->grab().toImage();
        for (QAction* action : fixture.list->actions()) {
            // Some ink on the item's own background: its text is there.
            const QRect rect = fixture.list->itemRect(action);
            // The background is taken just inside the item's top-right corner, where no text is
            // drawn.
            const QColor background = shown.pixelColor(rect.right() - 1, rect.top() + 1);
            bool inked = false;
            for (int x = rect.left(); x < rect.right() && !inked; ++x)
                inked = shown.pixelColor(x, rect.center().y()) != background;
            QVERIFY2(inked, qPrintable(action->text()));
        }
    }

    void choosingAssignsTheNameAsItIs_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        // A caption shows a literal ampersand as "&&"; the skin name is the caption with each pair
        // made single, so "A&&&&B" chooses "A&&B".
        QTest::newRow("one ampersand") << "R&&D"
                                       << "R&D";
        QTest::newRow("a doubled ampersand") << "A&&&&B"
                                             << "A&&B";
        QTest::newRow("an ampersand at the end") << "Zold&&"
                                                 << "Zold&";
    }
    void choosingAssignsTheNameAsItIs() {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        // The names with the ampersands removed are skins too, which a wrong choice would load.
        Fixture fixture({"R&D.asz", "RD.asz", "A&&B.asz", "AB.asz", "Zold&.asz", "Zold.asz"});
        QAction* item = fixture.item(caption);
        QVERIFY(item != nullptr);
        item->trigger();
        QTRY_COMPARE(fixture.manager.SkinName(), name);
        // Every name exists, so a correct choice raises no error box.
        QVERIFY(m_errorBoxes.boxes.empty());
    }

    void aBrokenSkinChosenFromTheListKeepsTheSkinInForce() {
        Fixture fixture({"Torott.asz"}, "Fa");
        QFile broken(fixture.root.filePath("Torott.asz"));
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Overwrites the file with bytes that are not a packed skin.
        broken.write("PK\x03\x04 not a skin");
        broken.close();
        // Kept to show after the failure that the manager still holds the same skin.
        const auto before = fixture.manager.skin();
        fixture.item("Torott")->trigger();
        // Polls until exactly one error box has been recorded.
        QTRY_COMPARE(m_errorBoxes.boxes.size(), std::size_t(1));
        QCOMPARE(fixture.manager.SkinName(), "Fa");
        QCOMPARE(fixture.manager.skin(), before);
        QCOMPARE(m_errorBoxes.boxes[0].caption, "Error");
        // The box's caption and text are compared exactly.
        QCOMPARE(m_errorBoxes.boxes[0].text, "Loaded data is not a packed AlphaSkin file");
    }

    // Thousands of skins: pages as wide as the screen takes, each reached by "További…", the
    // mouse and the keyboard taking turns.
    void aLongListIsPagedWithinTheScreen() {
        if (runningUnderWine())
            QSKIP("under Wine the screen-wide list does not come up for the test");
        QTemporaryDir skins;
        // Creates MaxListedSkins + 100 empty files, more than the list will hold.
        for (int i = 1; i <= MaxListedSkins + 100; ++i) {
            // The list reads names only: the files need no contents (and are quicker to remove
            // than folders).
            QFile file(skins.filePath(QStringLiteral("S%1.asz").arg(i, 5, 10, QChar('0'))));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The fixture's first menu lists only the built-in skins; the directory is then switched
        // and the menu built again.
        Fixture fixture({});
        fixture.manager.SkinDirectory = skins.path();
        fixture.menu = buildWindowMenu(&fixture.window, &fixture.manager, {});
        ColumnMenu& list = *fixture.menu->findChild<ColumnMenu*>(WindowMenuNames::skinList);
        // Out of the 3 built-in and MaxListedSkins + 100 directory names, only MaxListedSkins
        // items are listed.
        QCOMPARE(list.actions().size(), MaxListedSkins);
        QCOMPARE(list.pageTurn()->text(), "További…");
        list.popup(QPoint(0, 0));
        WAIT_FOR_LIST(&list);
        const QRect screen = list.screen()->availableGeometry();
        const int pages = list.pageCount();
        QVERIFY(pages > 1);
        QSet<QAction*> reached;
        for (int page = 0; page < pages; ++page) {
            QCOMPARE(list.currentPage(), page);
            QVERIFY(screen.contains(list.geometry()));
            // Each page is popped at its size hint and must fit the available part of the screen.
            QCOMPARE(list.size(), list.sizeHint());
            for (QAction* action : list.actions()) {
                const QRect rect = list.itemRect(action);
                // Items not on the current page have empty rectangles.
                if (rect.isEmpty())
                    continue;
                QVERIFY(list.rect().contains(rect));
                reached.insert(action);
            }
            const QRect turn = list.itemRect(list.pageTurn());
            if (page + 1 == pages) {
                // The last page has no page turn item shown.
                QVERIFY(turn.isEmpty());
                break;
            }
            QVERIFY(list.rect().contains(turn));
            // Even pages are turned by clicking the page turn, odd pages by the keyboard.
            if (page % 2 == 0) {
                QTest::mouseMove(&list, turn.center());
                QTest::mouseClick(&list, Qt::LeftButton, {}, turn.center());
            } else {
                QAction* first = *std::find_if(
                    list.actions().cbegin(), list.actions().cend(),
                    [&list](QAction* action) { return !list.itemRect(action).isEmpty(); });
                list.setActiveAction(first);
                // Up from the page's first item wraps to its last entry, the page turn, which
                // Return activates.
                QTest::keyClick(&list, Qt::Key_Up); // from the page's first item round to its last
                QTest::keyClick(&list, Qt::Key_Return);
            }
            QVERIFY(list.isVisible());
        }
        // Every listed item was shown on some page.
        QCOMPARE(reached.size(), MaxListedSkins);
    }

    // A good skin, then a broken one whose error box is answered, chosen as a user would: the
    // skin changes only once the click or key that chose it has returned, so the box's own event
    // loop may delete the window menu (it lives only while it is open) without pulling it from
    // under its activation.
    void aSkinChangeWaitsForTheMenuToReturn_data() {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("mouse") << true;
        QTest::newRow("keyboard") << false;
    }
    // Each round chooses the good skin "Zöld", then the broken "Hibás", whose error box callback
    // deletes the menu.
    void aSkinChangeWaitsForTheMenuToReturn() {
        QFETCH(bool, byMouse);
        QTemporaryDir root;
        fillDirectory(root.path(), {"Zöld.asz"});
        QFile broken(root.filePath("Hibás.asz"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("nem skin");
        broken.close();
        TsSkinManager manager(nullptr);
        manager.InternalSkins = TsSkinManager::builtInSkins();
        manager.SkinDirectory = root.path();
        manager.setSkinName("Fa");
        QWidget window;
        bool returned = false;
        // QPointer becomes null once the menu is deleted, so the later delete and isNull checks
        // see that.
        QPointer<QMenu> menu;
        bool menuStillOpen = false;
        // Runs when an error box appears: it records whether a popup is still open, requires that
        // the choosing click or key has already returned, and deletes the window menu.
        m_errorBoxes.whenShown = [&] {
            menuStillOpen = QApplication::activePopupWidget() != nullptr;
            QVERIFY(returned);
            delete menu;
        };
        const auto choose = [&](const QString& name) {
            menu = buildWindowMenu(&window, &manager, {});
            auto* list = menu->findChild<ColumnMenu*>(WindowMenuNames::skinList);
            QAction* item = nullptr;
            for (QAction* action : list->actions())
                if (action->text() == name)
                    item = action;
            QVERIFY(item != nullptr);
            list->popup(QPoint(10, 10));
            WAIT_FOR_LIST(list);
            // Set again only after the click or key call returns, so the callback sees true only
            // if the skin change came later.
            returned = false;
            if (byMouse) {
                const QPoint where = list->itemRect(item).center();
                QTest::mouseMove(list, where);
                QTest::mouseClick(list, Qt::LeftButton, {}, where);
            } else {
                list->setActiveAction(item);
                QTest::keyClick(list, Qt::Key_Return);
            }
            returned = true;
        };
        for (int round = 0; round < 3; ++round) {
            choose("Zöld");
            QTRY_COMPARE(manager.SkinName(), "Zöld");
            // Drops the menu from the good choice before building the next; deleting a null
            // QPointer does nothing.
            delete menu;
            choose("Hibás");
            // One more box each round: round 0 expects 1, round 2 expects 3.
            QTRY_COMPARE(m_errorBoxes.boxes.size(), std::size_t(round + 1));
            // The callback deleted the menu, which must not have been in use at that point.
            QVERIFY(menu.isNull());
            QVERIFY(!menuStillOpen);
            QCOMPARE(manager.SkinName(), "Zöld");
        }
        // The callback captures locals of this test by reference, so it is cleared before they go
        // away.
        m_errorBoxes.whenShown = {};
        QCOMPARE(m_errorBoxes.boxes.back().caption, "Error");
    }

    void theListIsBuiltAnewAtEveryOpening() {
        QTemporaryDir root;
        TsSkinManager manager(nullptr);
        manager.InternalSkins = TsSkinManager::builtInSkins();
        manager.SkinDirectory = root.path();
        manager.setSkinName("Alu");
        QWidget window;
        auto listOf = [&] {
            QMenu* menu = buildWindowMenu(&window, &manager, {});
            return texts(menu->findChild<ColumnMenu*>(WindowMenuNames::skinList)->actions());
        };
        // The directory starts empty, so only the three built-in skins are listed.
        QCOMPARE(listOf().size(), 3);
        fillDirectory(root.path(), {"Uj.asz"});
        // A file added after the first build appears at the next build, with no other refresh.
        QCOMPARE(listOf(), QStringList({"Alu", "Fa", "KékÜveg", "Uj"}));
    }
};

// Generates main, which creates the QApplication and runs every private slot as a test.
QTEST_MAIN(TestSkinList)
#include "tst_skinlist.moc"
