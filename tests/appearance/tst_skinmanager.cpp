/*
 * Tests of TsSkinManager: the built-in skin list, choosing a skin by name from the built-ins or
 * from a skin directory, the default skin directory, refusing broken or hostile directory skins
 * while keeping the skin in force, section names held by a skinned widget, and title text layout.
 * Each test builds its own manager and sets InternalSkins and SkinDirectory before calling
 * setSkinName, because the name is resolved against both as soon as it is set. m_errorBoxes
 * records every error box the code raises. init empties it, so each test sees only its own boxes.
 * The shared helper expectSkinKeptAfterSelecting states what a failed load must leave behind.
 */
#include "Resources.h"
#include "appearance/SkinWiring.h"
#include "appearance/TsSkinManager.h"
#include "appearance/skin/PackedSkin.h"
#include "appearance/skin/Skin.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsPanel.h"
#include "appearance/style/TsSkinStyle.h"
#include "appearance/window/TsSkinProvider.h"
#include "support/BuiltInSkin.h"
#include "support/ErrorBoxRecorder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A QVERIFY failure here returns only from this helper and marks the current test failed; the
// caller goes on, so later checks may report a second, follow-on failure.
void writeFile(const QString& path, const QByteArray& bytes) {
    // Creates every missing parent directory first, so a nested path such as a folder skin's
    // "<dir>/<entry>" can be written in one call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The blue glass skin's data: a directory skin under another name shows it is the one loaded.
QColor formColour(const Skin* skin) {
    // Every built-in skin has a FORM section, as builtInSkinsInOrderAndSmall checks, so this
    // pointer is there for built-in data and for directory skins made from it; FORM colours differ
    // between the built-ins and so tell them apart.
    return skin->section("FORM")->color;
}
} // namespace

class TestSkinManager final : public QObject {
    Q_OBJECT

    ErrorBoxRecorder m_errorBoxes;

    // Selects `name` from `directory` over "KékÜveg" and checks that it failed as a load must:
    // one "Error" box, the name and the skin in force kept, the skin applied again.
    void expectSkinKeptAfterSelecting(const QString& directory, const QString& name) {
        // The manager is given no parent.
        TsSkinManager manager(nullptr);
        manager.InternalSkins = TsSkinManager::builtInSkins();
        manager.SkinDirectory = directory;
        // KékÜveg is chosen first so that "kept" can be told apart from a fall-back to Alu, the
        // skin an unknown name ends in.
        manager.setSkinName("KékÜveg");
        const auto before = manager.skin();
        // The spy starts after the first selection, so it counts only what the failing selection
        // emits; one emission means the kept skin was applied again.
        QSignalSpy applied(&manager, &TsSkinManager::skinApplied);
        manager.setSkinName(name);
        QCOMPARE(manager.SkinName(), "KékÜveg");
        QCOMPARE(manager.skin(), before);
        // init empties the recorder, so exactly one box means the failure raised one box and
        // nothing else did.
        QCOMPARE(m_errorBoxes.boxes.size(), std::size_t(1));
        QCOMPARE(m_errorBoxes.boxes[0].caption, "Error");
        QVERIFY(!m_errorBoxes.boxes[0].text.isEmpty());
        QCOMPARE(applied.count(), 1);
    }

private slots:
    void initTestCase() { initKvaltorResources(); }
    // Runs before each test, so boxes from one test never count against the next.
    void init() { m_errorBoxes.boxes.clear(); }

    // The order is fixed: Alu, Fa, KékÜveg. Every one must unpack with all nine listed sections
    // and none may carry ICOLINE. Their packed data together must stay under 1024 * 1024 =
    // 1,048,576 bytes.
    void builtInSkinsInOrderAndSmall() {
        const auto skins = TsSkinManager::builtInSkins();
        QCOMPARE(skins.size(), std::size_t(3));
        QCOMPARE(skins[0].Name, "Alu");
        QCOMPARE(skins[1].Name, "Fa");
        QCOMPARE(skins[2].Name, "KékÜveg");
        qsizetype total = 0;
        for (const auto& skin : skins) {
            const auto loaded = Skin::fromPacked(skin.Name, skin.Data);
            for (const char* section : {"FORM", "FORMTITLE", "PANEL", "BUTTON_BIG", "TABLEFT",
                                        "TABRIGHT", "MAINMENU", "MENUITEM", "DIALOG"})
                QVERIFY2(loaded->section(section) != nullptr, section);
            // No built-in skin has an icon strip; stripOnlyWhereTheSkinHasOne draws menus on the
            // same assumption.
            QCOMPARE(loaded->section("ICOLINE"), nullptr);
            total += skin.Data.size();
        }
        QVERIFY(total < 1024 * 1024);
    }

    // Each row gives the name assigned, the skin placed in the directory, the name the manager
    // must report and the built-in whose FORM colour must show. Names match case and accents
    // exactly, and anything unknown ends in Alu. A ".asz" suffix in any case is dropped, but
    // ".asz" alone stays a name. A directory skin wins over a built-in of the same name, which is
    // why the directory copies carry KékÜveg's look.
    void selectionByName_data() {
        QTest::addColumn<QString>("assigned");
        QTest::addColumn<QString>("directorySkin"); // "" none, "packed:<file>", "folder:<dir>"
        QTest::addColumn<QString>("inForce");
        QTest::addColumn<QString>("lookOf");
        QTest::newRow("Fa") << "Fa"
                            << ""
                            << "Fa"
                            << "Fa";
        QTest::newRow("small letters") << "fa"
                                       << ""
                                       << "Alu"
                                       << "Alu";
        QTest::newRow("no accents") << "KekUveg"
                                    << ""
                                    << "Alu"
                                    << "Alu";
        QTest::newRow("accents") << "KékÜveg"
                                 << ""
                                 << "KékÜveg"
                                 << "KékÜveg";
        QTest::newRow("empty") << ""
                               << ""
                               << "Alu"
                               << "Alu";
        QTest::newRow("suffix any case") << "Fa.ASZ"
                                         << ""
                                         << "Fa"
                                         << "Fa";
        QTest::newRow("suffix alone is a name") << ".asz"
                                                << ""
                                                << "Alu"
                                                << "Alu";
        QTest::newRow("packed file overrides built-in") << "Fa"
                                                        << "packed:Fa.asz"
                                                        << "Fa"
                                                        << "KékÜveg";
        QTest::newRow("folder overrides built-in") << "Fa"
                                                   << "folder:Fa"
                                                   << "Fa"
                                                   << "KékÜveg";
        QTest::newRow("a skin of the user's own") << "Sajat"
                                                  << "packed:Sajat.asz"
                                                  << "Sajat"
                                                  << "KékÜveg";
        // Written relative to the skins directory, this file lands in the temporary root, one
        // level up; selecting "../outside" must not reach it.
        QTest::newRow("a name cannot leave the directory") << "../outside"
                                                           << "packed:../outside.asz"
                                                           << "Alu"
                                                           << "Alu";
    }
    // The directory gets KékÜveg's data under the row's file or folder name. The skin in force is
    // then compared by FORM colour with a fresh unpack of the lookOf built-in, since the two are
    // separate objects. Fall-backs to Alu must raise no error box either.
    void selectionByName() {
        QFETCH(QString, assigned);
        QFETCH(QString, directorySkin);
        QFETCH(QString, inForce);
        QFETCH(QString, lookOf);
        QTemporaryDir root;
        const QString directory = root.filePath("skins");
        QDir().mkpath(directory);
        const QByteArray glass = builtInData("KékÜveg");
        if (directorySkin.startsWith("packed:")) {
            // mid(7) drops the prefix, since "packed:" and "folder:" are both seven characters
            // long; "packed:Fa.asz" becomes "Fa.asz".
            writeFile(directory + "/" + directorySkin.mid(7), glass);
        } else if (directorySkin.startsWith("folder:")) {
            // A folder skin is the packed skin's entries written out as separate files of the same
            // names.
            for (const PackedEntry& entry : readPackedSkin(glass))
                writeFile(directory + "/" + directorySkin.mid(7) + "/" + entry.name, entry.data);
        }
        TsSkinManager manager(nullptr);
        manager.InternalSkins = TsSkinManager::builtInSkins();
        manager.SkinDirectory = directory;
        manager.setSkinName(assigned);
        QCOMPARE(manager.SkinName(), inForce);
        QVERIFY(manager.skin() != nullptr);
        QCOMPARE(formColour(manager.skin().get()),
                 formColour(Skin::fromPacked(lookOf, builtInData(lookOf)).get()));
        QVERIFY(m_errorBoxes.boxes.empty());
    }

    // A skin directory that does not exist is not an error; names resolve against the built-ins
    // alone.
    void missingDirectoryMeansBuiltInOnly() {
        TsSkinManager manager(nullptr);
        manager.InternalSkins = TsSkinManager::builtInSkins();
        manager.SkinDirectory = "/nonexistent/kvaltor/skins";
        manager.setSkinName("Fa");
        QCOMPARE(manager.SkinName(), "Fa");
        QVERIFY(m_errorBoxes.boxes.empty());
    }

    // A relative XDG_DATA_HOME would make the skins depend on the folder the program started in;
    // the XDG rules say to ignore it.
    void skinDirectoryFollowsOnlyAnAbsoluteXdgDataHome_data() {
        QTest::addColumn<QByteArray>("xdg");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute") << QByteArray("/srv/adat") << "/srv/adat/kvaltor/skins";
        // The relative value is ignored, so the directory falls back to HOME's ".local/share",
        // with HOME set by the test.
        QTest::newRow("relative") << QByteArray("adat") << "/home/diak/.local/share/kvaltor/skins";
    }
    void skinDirectoryFollowsOnlyAnAbsoluteXdgDataHome() {
#ifdef Q_OS_WIN
        QSKIP("the skin directory is c:\\Skins on Windows");
#endif
        QFETCH(QByteArray, xdg);
        QFETCH(QString, expected);
        // Both variables are saved and restored around the call so that later tests run with the
        // process's own environment.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
        // qgetenv gives an empty array both for an unset and for an empty variable, so whether it
        // was set is kept apart in order to restore exactly that.
        const bool hadXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("HOME", "/home/diak");
        qputenv("XDG_DATA_HOME", xdg);
        // Read while the test's values are in place; the comparison waits until the environment is
        // restored, so a failing QCOMPARE cannot leave HOME changed.
        const QString directory = TsSkinManager::defaultSkinDirectory();
        qputenv("HOME", oldHome);
        if (hadXdg)
            qputenv("XDG_DATA_HOME", oldXdg);
        else
            qunsetenv("XDG_DATA_HOME");
        QCOMPARE(directory, expected);
    }

    void brokenDirectorySkinKeepsTheSkinInForce_data() {
        QTest::addColumn<QByteArray>("data");
        // 40 GB is 40 * 1024^3 = 42,949,672,960 bytes, the figure the expected message quotes.
        QTest::addColumn<qint64>("sparseSize"); // 0: the file is the data; else grown to this
        QTest::addColumn<QString>("message");
        // Rows with an empty message check only that the error box has some text; this row and the
        // sparse one pin the exact wording.
        QTest::newRow("wrong magic") << QByteArray("PK\x03\x04 not a skin") << qint64(0)
                                     << "Loaded data is not a packed AlphaSkin file";
        // Half of Fa's packed data: it starts like a skin and breaks off partway.
        QByteArray damaged = builtInData("Fa");
        damaged.truncate(damaged.size() / 2);
        QTest::newRow("cut short") << damaged << qint64(0) << "";
        QTest::newRow("empty file") << QByteArray() << qint64(0) << "";
        // A downloaded file of 40 GB that takes no disk space: refused by its size, unread.
        QTest::newRow("sparse 40 GB file")
            << QByteArray("ASzf") << qint64(40) * 1024 * 1024 * 1024
            << QStringLiteral("Packed skin is 42949672960 bytes, larger than the %1 allowed")
                   .arg(PackedSkinLimits::maxPackedBytes);
    }
    // Writes the row's bytes as Fa.asz in a fresh directory, grows the file first for the sparse
    // row, then runs the shared failure check.
    void brokenDirectorySkinKeepsTheSkinInForce() {
        QFETCH(QByteArray, data);
        QFETCH(qint64, sparseSize);
        QFETCH(QString, message);
        QTemporaryDir directory;
        writeFile(directory.filePath("Fa.asz"), data);
        if (sparseSize > 0) {
            QFile file(directory.filePath("Fa.asz"));
            // resize extends the file without writing its contents; file systems that cannot hold
            // such a size refuse it, and the row is skipped.
            if (!file.resize(sparseSize))
                QSKIP("this file system holds no file that large");
        }
        expectSkinKeptAfterSelecting(directory.path(), "Fa");
        // Without this, a failure inside the helper could leave no recorded box, and boxes[0]
        // would be read out of range.
        if (QTest::currentTestFailed())
            return;
        if (!message.isEmpty())
            QCOMPARE(m_errorBoxes.boxes[0].text, message);
    }

    // Skin folders a user may have downloaded: each ends in the error box with the skin in force
    // kept, or loads, and neither reads a device nor runs out of memory.
    void hostileFolderSkin_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // empty: the skin loads
        // Every file in the folder holds random bytes, so Options.dat cannot be read as text.
        QTest::newRow("every file random bytes") << "random"
                                                 << "Options.dat is not text";
        QTest::newRow("image a link to /dev/zero")
            << "devzero"
            << "Skin file \"%1/Zero.png\" is not a regular file";
        QTest::newRow("image a link to a regular file") << "link"
                                                        << "";
    }
    // Builds the row's folder skin "Fa" in a temporary directory. Rows with a message must fail
    // like any broken skin, and the message must appear in the box. The link row must load and
    // read the image through the link.
    void hostileFolderSkin() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir directory;
        const QString folder = directory.filePath("Fa");
        QVERIFY(QDir().mkpath(folder));
        if (kind == "random") {
            // A fixed seed of 10 gives the same bytes on every run, so a failure can be repeated.
            QRandomGenerator random(10);
            for (const char* name : {"Options.dat", "Master.bmp", "Frame.png", "Wood.jpg"}) {
                // 256 * 1024 = 262,144 bytes per file; fillRange writes bytes.size() / 4 = 65,536
                // 32-bit words, which covers every byte.
                QByteArray bytes(256 * 1024, Qt::Uninitialized);
                random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
                writeFile(folder + "/" + name, bytes);
            }
        } else {
            if (kind == "devzero" && !QFileInfo(QStringLiteral("/dev/zero")).exists())
                QSKIP("no /dev/zero here");
            // The smallest skin that names an image: its FORM section uses Zero.png as a pattern.
            writeFile(folder + "/Options.dat", "[FORM]\r\nPATTERN=Zero.png\r\n");
            // A 1 by 1 red image saved outside the folder, as the target of the regular-file link.
            QImage pixel(1, 1, QImage::Format_ARGB32);
            pixel.fill(Qt::red);
            QVERIFY(pixel.save(directory.filePath("real.png")));
            QVERIFY(QFile::link(kind == "devzero" ? QStringLiteral("/dev/zero")
                                                  : directory.filePath("real.png"),
                                folder + "/Zero.png"));
            // Where QFile::link makes a shell shortcut instead of a symbolic link, the case under
            // test cannot arise.
            if (!QFileInfo(folder + "/Zero.png").isSymbolicLink())
                QSKIP("links here are shell shortcuts, which no program follows on reading");
        }
        if (message.isEmpty()) {
            TsSkinManager manager(nullptr);
            manager.InternalSkins = TsSkinManager::builtInSkins();
            manager.SkinDirectory = directory.path();
            manager.setSkinName("Fa");
            QVERIFY(m_errorBoxes.boxes.empty());
            // The loaded skin keeps the pattern name and reads the 1 by 1 image through the link.
            QCOMPARE(manager.skin()->section("FORM")->pattern, "Zero.png");
            QCOMPARE(manager.skin()->image("Zero.png").size(), QSize(1, 1));
            return;
        }
        expectSkinKeptAfterSelecting(directory.path(), "Fa");
        if (QTest::currentTestFailed())
            return;
        // "%1" in the expected text becomes the folder path, and the box need only contain the
        // message, not equal it.
        QVERIFY2(m_errorBoxes.boxes[0].text.contains(message.replace("%1", folder)),
                 qPrintable(m_errorBoxes.boxes[0].text));
    }

    // Uses a TsEdit's SkinData with Alu in force: section names are stored in upper case, an empty
    // name becomes "UNKNOWN" with no section, an unknown name paints a plain edit, and the held
    // name is looked up again when the skin changes.
    void sectionSetterRules() {
        TsSkinManager manager(nullptr);
        manager.InternalSkins = TsSkinManager::builtInSkins();
        manager.setSkinName("Alu");
        TsSkinStyle& style = installSkinStyle(*qApp);
        paintSkinsOf(&manager, style);
        QWidget parent;
        TsEdit cell(&parent, "TABLEFT");
        QVERIFY(cell.SkinData.section() != nullptr);
        cell.SkinData.setSkinSection("button_big");
        QCOMPARE(cell.SkinData.SkinSection(), "BUTTON_BIG");
        QVERIFY(cell.SkinData.section() != nullptr);
        cell.SkinData.setSkinSection("");
        QCOMPARE(cell.SkinData.SkinSection(), "UNKNOWN");
        QCOMPARE(cell.SkinData.section(), nullptr);

        // A section the skin lacks: a plain edit in the system's window colours.
        cell.SkinData.setSkinSection("NOSUCHSECTION");
        cell.resize(121, 24);
        const QImage plain = cell.grab().toImage();
        // (60, 20) lies inside the 121 by 24 edit, where the base colour of the style's plain
        // palette must show.
        QCOMPARE(plain.pixelColor(60, 20), style.plainPalette().base().color());

        // The held name is looked up again in every new skin.
        cell.SkinData.setSkinSection("TABRIGHT");
        // Kept so the check after switching can show that a different section object was found,
        // not the old one reused.
        const SkinSection* aluSection = cell.SkinData.section();
        manager.setSkinName("Fa");
        QVERIFY(cell.SkinData.section() != nullptr);
        QVERIFY(cell.SkinData.section() != aluSection);
        QCOMPARE(cell.SkinData.section()->name, "TABRIGHT");
    }

    // At 600 pixels the added text fits beside the caption; at 150 the long text must be cut. The
    // ampersand row checks that "&" is kept in the text as given.
    void titleLayout_data() {
        QTest::addColumn<int>("areaWidth");
        QTest::addColumn<QString>("added");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<bool>("elided");
        QTest::newRow("short text is centred") << 600 << "Kvaltor -- Ma" << true << false;
        QTest::newRow("long text starts left and is cut")
            << 150 << "Kvaltor -- Ma 2024. 03. 15. Péntek van.  A pontos idő: 9:05:07" << false
            << true;
        QTest::newRow("ampersand shown as itself") << 600 << "A & B" << true << false;
    }
    // Lays out the caption " " and the added text in an area starting at x = 20. The added text
    // starts one space advance plus 4 pixels after the caption and never passes the area's right
    // edge. A centred block leaves margins on the left and the right that differ by at most one
    // pixel. Otherwise the caption starts at the area's left, 20. A cut text ends in U+2026, the
    // ellipsis.
    void titleLayout() {
        QFETCH(int, areaWidth);
        QFETCH(QString, added);
        QFETCH(bool, centred);
        QFETCH(bool, elided);
        const QRect area(20, 4, areaWidth, 24);
        const QFontMetrics metrics(QApplication::font());
        const TitleLayout layout = layoutTitle(area, " ", metrics, added, metrics);
        QCOMPARE(layout.added.left(), layout.caption.left() + metrics.horizontalAdvance(" ") + 4);
        QVERIFY(layout.added.right() <= area.right());
        if (centred) {
            const int block = layout.added.right() + 1 - layout.caption.left();
            // Left margin is caption.left - 20, right margin is area.right + 1 - block end; with
            // width 600, area.right + 1 is 620, so a block from 200 to 439 gives 180 on each side.
            QVERIFY(qAbs((layout.caption.left() - area.left()) -
                         (area.right() + 1 - (layout.caption.left() + block))) <= 1);
            QCOMPARE(layout.addedText, added);
        } else {
            QCOMPARE(layout.caption.left(), area.left());
        }
        QCOMPARE(layout.addedText.endsWith(QChar(0x2026)), elided);
    }

    // Setting the same text twice redraws once, so three calls with two distinct texts give two
    // redraws.
    void addedTitleRedrawsOnlyOnChange() {
        int redraws = 0;
        TacAddedTitle title([&] { ++redraws; });
        title.setText("egy");
        title.setText("egy");
        title.setText("kettő");
        QCOMPARE(redraws, 2);
        QCOMPARE(title.Text(), "kettő");
    }
};

QTEST_MAIN(TestSkinManager)
#include "tst_skinmanager.moc"
