/*
 * Exercises the StartAtLogin item in the window menu: its place after a separator and before the
 * program's own items, its checkable mark, and how triggering it writes or deletes the autostart
 * desktop entry under XDG_CONFIG_HOME. The environment points at a temporary folder whose path
 * holds spaces and accented letters. Each test starts with that folder removed and the error boxes
 * cleared. The menu is opened again to read the mark, because the tests expect it to match the
 * entry on disk at each opening.
 */
#include "app/TForm1.h"
#include "appearance/TsSkinManager.h"
#include "appearance/window/TsSkinProvider.h"
#include "desktop/posix/DesktopEntry.h"
#include "platform/FilePaths.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

// "Indítás bejelentkezéskor" in the window menu: its place, its mark, and what choosing it does
// to the user's autostart entry.
class TestStartAtLogin final : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_configHome;
    QString m_entry;
    AppFixture m_app;

    // Opens the window menu at its anchor and finds the item by object name, giving null when no
    // menu opened.
    QAction* openItem(TForm1& form) {
        form.Prov->openWindowMenu(form.Prov->windowMenuAnchor());
        QMenu* menu = form.Prov->windowMenu();
        return menu != nullptr ? menu->findChild<QAction*>("StartAtLogin") : nullptr;
    }
    // QTRY_VERIFY waits until the provider reports no menu, so the next openItem opens it afresh.
    void closeMenu(TForm1& form) {
        form.Prov->windowMenu()->hide();
        QTRY_VERIFY(form.Prov->windowMenu() == nullptr);
    }
    bool entryExists() const { return QFile::exists(m_entry); }
    // Takes the program out of the entry's Exec line; a missing or unreadable file gives an empty
    // string.
    QString entryProgram() const {
        QFile file(m_entry);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return programOfDesktopExec(desktopEntryValue(QString::fromUtf8(file.readAll()), "Exec"));
    }
    // desktopExecValue is used so the path comes back whole through programOfDesktopExec, as the
    // program reads it.
    static void writeEntry(const QString& path, const QString& program) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(("[Desktop Entry]\nType=Application\nExec=" + desktopExecValue(program) + "\n")
                       .toUtf8());
    }

private slots:
    void initTestCase() {
        QVERIFY(m_root.isValid());
        // Spaces and accented letters in the path test how the environment value and the entry
        // path are encoded.
        m_configHome = m_root.filePath("Téli szünet/beállítások");
        m_entry = m_configHome + "/autostart/kvaltor.desktop";
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome));
    }
    // Removing the whole config folder clears any entry or blocking file a previous test left
    // behind.
    void init() {
        m_app.errorBoxes->boxes.clear();
        QDir(m_configHome).removeRecursively();
    }

    void itemFollowsTheSkinList() {
        TForm1 form;
        // With a skins folder that does not exist, the expected layout is one entry, the
        // separator, this item, and then SchoolDaySettings.
        form.sSkinManager1->SkinDirectory = "/nonexistent/kvaltor/skins";
        QAction* item = openItem(form);
        QVERIFY(item != nullptr);
        const QList<QAction*> actions = form.Prov->windowMenu()->actions();
        QCOMPARE(actions.indexOf(item), 2);
        QVERIFY(actions[1]->isSeparator());
        QCOMPARE(actions[3]->objectName(),
                 "SchoolDaySettings"); // the program's own items follow it
        QCOMPARE(item->text(), "Indítás bejelentkezéskor");
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked()); // off until the user asks
        closeMenu(form);
        QVERIFY(!entryExists());
    }

    void markFollowsTheEntry_data() {
        QTest::addColumn<QString>("program"); // empty: no entry
        QTest::addColumn<bool>("checked");
        // Only an entry whose Exec names this very executable turns the mark on; an entry for
        // another path leaves it off.
        QTest::newRow("none") << QString() << false;
        QTest::newRow("this program") << QCoreApplication::applicationFilePath() << true;
        QTest::newRow("a copy elsewhere") << "/opt/Téli szünet/kvaltor" << false;
    }
    void markFollowsTheEntry() {
        QFETCH(QString, program);
        QFETCH(bool, checked);
        TForm1 form;
        QAction* item = openItem(form);
        QVERIFY(!item->isChecked());
        closeMenu(form);
        // Written outside the program while it runs: the next opening shows it.
        if (!program.isEmpty())
            writeEntry(m_entry, program);
        item = openItem(form);
        QCOMPARE(item->isChecked(), checked);
        closeMenu(form);
    }

    void choosingWritesAndRemovesTheEntry() {
        TForm1 form;
        openItem(form)->trigger();
        QCOMPARE(entryProgram(), QCoreApplication::applicationFilePath());
        QVERIFY(openItem(form)->isChecked());
        openItem(form)->trigger();
        QVERIFY(!entryExists());
        QVERIFY(!openItem(form)->isChecked());
        closeMenu(form);
        QCOMPARE(m_app.errorBoxes->lines(), QStringList());
    }

    void failureShowsTheErrorAndKeepsTheMark() {
        // A file in the autostart folder's place: the entry cannot be written, whoever runs it.
        QVERIFY(QDir().mkpath(m_configHome));
        QFile blocker(m_configHome + "/autostart");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TForm1 form;
        QAction* item = openItem(form);
        item->trigger();
        // The error box names the program, the entry path and the reason; the mark goes back to
        // unchecked, both on the open menu and at the next opening.
        QCOMPARE(m_app.errorBoxes->lines(),
                 QStringList{"tst_startatlogin: Nem sikerült írni: " + m_entry +
                             ": az útvonal egy része nem mappa."});
        QVERIFY(!item->isChecked());
        QVERIFY(!openItem(form)->isChecked());
        closeMenu(form);
    }
};

QTEST_MAIN(TestStartAtLogin)
#include "tst_startatlogin.moc"
