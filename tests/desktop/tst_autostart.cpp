/*
 * Tests how the program's path is written into a desktop entry's Exec value and read back, how a
 * key is read from the entry's own group, and how Autostart switches the user's autostart entry on
 * and off. initTestCase points XDG_CONFIG_HOME at a temporary folder and creates a stand-alone
 * script as the program, so the entry lands under that folder's autostart subfolder. init wipes
 * the settings folder before every test, so each starts with no entry. Data rows pair a path with
 * its exact escaped value, and foreign values with the program read from them.
 */
#include "desktop/Autostart.h"
#include "desktop/posix/DesktopEntry.h"
#include "platform/text/KvaltorError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Lists hidden and system files too, relative to the folder, so any leftover or temporary file
// from a write would make the comparisons fail.
QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    return files;
}

void writeText(const QString& path, const QString& text) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// A minimal entry whose Exec is given verbatim; extraLines are appended after it inside the same
// group.
QString entryRunning(const QString& exec, const QString& extraLines = {}) {
    return "[Desktop Entry]\nType=Application\nName=Kvaltor\nExec=" + exec + "\n" + extraLines;
}
} // namespace

// The user's autostart entry: how the path of the program is written into it and read back,
// and that switching writes or removes that one file.
class TestAutostart final : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_configHome;
    QString m_program;
    QString m_entry;

private slots:
    void initTestCase() {
        QVERIFY(m_root.isValid());
        // Blanks, accents and a shell's special characters in both the settings folder and the
        // program's own path.
        m_configHome = m_root.filePath("Téli szünet/beállítások");
        m_program = m_root.filePath("Éva programjai/$HOME `x` 100%/kvaltor");
        m_entry = m_configHome + "/autostart/kvaltor.desktop";
        writeText(m_program, "#!/bin/sh\n");
        // Must be set before any Autostart call, since the entry's location is taken from it.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome));
    }
    void init() { QDir(m_configHome).removeRecursively(); }

    void execValue_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "/usr/bin/kvaltor"
                               << "\"/usr/bin/kvaltor\"";
        QTest::newRow("blanks and accents") << "/home/éva/Téli szünet/kvaltor"
                                            << "\"/home/éva/Téli szünet/kvaltor\"";
        // Inside the quoted argument the quote gets a backslash, and the file's own escaping
        // doubles that backslash, giving two backslashes before the quote.
        QTest::newRow("double quote") << "/tmp/a\"b/kvaltor"
                                      << "\"/tmp/a\\\\\"b/kvaltor\"";
        QTest::newRow("dollar") << "/tmp/$HOME/kvaltor"
                                << "\"/tmp/\\\\$HOME/kvaltor\"";
        QTest::newRow("backtick") << "/tmp/`id`/kvaltor"
                                  << "\"/tmp/\\\\`id\\\\`/kvaltor\"";
        // Quoting doubles it, the file's own escapes double it again.
        QTest::newRow("backslash") << "/tmp/a\\b/kvaltor"
                                   << "\"/tmp/a\\\\\\\\b/kvaltor\"";
        // The percent sign is doubled so that "%u" is not read as a field code.
        QTest::newRow("percent, no field code") << "/tmp/100%u/kvaltor"
                                                << "\"/tmp/100%%u/kvaltor\"";
        QTest::newRow("single quote, semicolon, ampersand") << "/tmp/it's;a&b/kvaltor"
                                                            << "\"/tmp/it's;a&b/kvaltor\"";
        // The line break becomes the two characters backslash and n, so the value stays on one
        // line of the file.
        QTest::newRow("line break kept on one line") << "/tmp/a\nb/kvaltor"
                                                     << "\"/tmp/a\\nb/kvaltor\"";
        QTest::newRow("tab") << "/tmp/a\tb/kvaltor"
                             << "\"/tmp/a\\tb/kvaltor\"";
    }
    void execValue() {
        QFETCH(QString, program);
        QFETCH(QString, value);
        QCOMPARE(desktopExecValue(program), value);
        // Every row must also read back to the exact path, so writing and reading are checked as
        // inverses.
        QCOMPARE(programOfDesktopExec(value), program);
    }

    void programOfForeignValues_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("program");
        QTest::newRow("bare name") << "kvaltor"
                                   << "kvaltor";
        // Only the first argument is the program; later arguments and field codes are dropped.
        QTest::newRow("arguments after the program") << "/usr/bin/kvaltor --hidden %U"
                                                     << "/usr/bin/kvaltor";
        QTest::newRow("quoted, then a field code") << "\"/opt/my app/kvaltor\" %f"
                                                   << "/opt/my app/kvaltor";
        // The file's space escape before the program is dropped.
        QTest::newRow("space escape of the file") << "\\s/opt/kvaltor"
                                                  << "/opt/kvaltor";
        // An unclosed quote yields an empty program rather than a guess.
        QTest::newRow("quote never closed") << "\"/opt/my app/kvaltor"
                                            << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void programOfForeignValues() {
        QFETCH(QString, value);
        QFETCH(QString, program);
        QCOMPARE(programOfDesktopExec(value), program);
    }

    void entryValueOfItsGroupOnly() {
        // Only the exact key "Exec" inside [Desktop Entry] counts: the comment, other groups,
        // ExecStart and Exec[hu] do not match, blanks around "=" and the trailing carriage return
        // are trimmed, and reading stops at the next group.
        const QString text = "# Exec=/comment\n[Other]\nExec=/other\n[Desktop Entry]\n"
                             "ExecStart=/no\nExec[hu]=/no\nExec = /usr/bin/kvaltor\r\n"
                             "[Desktop Action x]\nExec=/action\n";
        QCOMPARE(desktopEntryValue(text, "Exec"), "/usr/bin/kvaltor");
        // An absent key gives a null string, not just an empty one.
        QVERIFY(desktopEntryValue(text, "Hidden").isNull());
    }

    void switchingWritesAndRemovesTheOneFile() {
        QVERIFY(!Autostart::isEnabled(m_program));
        Autostart::setEnabled(m_program, true);
        QCOMPARE(filesUnder(m_configHome), QStringList{"autostart/kvaltor.desktop"});
        QFile file(m_entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QCOMPARE(programOfDesktopExec(desktopEntryValue(text, "Exec")), m_program);
        QCOMPARE(desktopEntryValue(text, "Type"), "Application");
        QCOMPARE(desktopEntryValue(text, "X-GNOME-Autostart-enabled"), "true");
        QVERIFY(Autostart::isEnabled(m_program));

        Autostart::setEnabled(m_program, true); // again: the same one file
        QCOMPARE(filesUnder(m_configHome), QStringList{"autostart/kvaltor.desktop"});

        Autostart::setEnabled(m_program, false);
        QCOMPARE(filesUnder(m_configHome), QStringList());
        QVERIFY(!Autostart::isEnabled(m_program));
        Autostart::setEnabled(m_program, false); // nothing to remove is no error
    }

    void markFollowsTheFile_data() {
        QTest::addColumn<QString>("entry"); // empty: no file
        QTest::addColumn<bool>("enabled");
        // Runs after initTestCase, so m_program is already set when the rows are built.
        const QString ours = desktopExecValue(m_program);
        QTest::newRow("no entry") << QString() << false;
        QTest::newRow("this program") << entryRunning(ours) << true;
        // Arguments after the program do not stop the entry from counting as this program's.
        QTest::newRow("this program, with arguments") << entryRunning(ours + " --x") << true;
        // An entry that starts another path is not counted as enabled.
        QTest::newRow("another copy") << entryRunning("\"/opt/other/kvaltor\"") << false;
        QTest::newRow("switched off by Hidden") << entryRunning(ours, "Hidden=true\n") << false;
        QTest::newRow("switched off for GNOME")
            << entryRunning(ours, "X-GNOME-Autostart-enabled=false\n") << false;
        QTest::newRow("no Exec") << QString("[Desktop Entry]\nType=Application\n") << false;
    }
    void markFollowsTheFile() {
        QFETCH(QString, entry);
        QFETCH(bool, enabled);
        if (!entry.isEmpty())
            writeText(m_entry, entry);
        QCOMPARE(Autostart::isEnabled(m_program), enabled);
    }

    void switchingOffLeavesAnotherCopysEntry() {
        // Switching off must leave an entry that starts another program byte for byte as it was.
        const QString theirs = entryRunning("\"/opt/other/kvaltor\"");
        writeText(m_entry, theirs);
        Autostart::setEnabled(m_program, false);
        QFile file(m_entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), theirs);
    }

    void failureChangesNothing() {
        // A file where the autostart folder belongs: nothing can be created under it, whoever
        // runs the test.
        writeText(m_configHome + "/autostart", "not a folder");
        try {
            Autostart::setEnabled(m_program, true);
            QFAIL("no error");
        } catch (const KvaltorError& error) {
            // The message names the entry's path and the reason the write failed.
            QCOMPARE(error.message(),
                     "Nem sikerült írni: " + m_entry + ": az útvonal egy része nem mappa");
        }
        // Only the blocking file remains: a failed switch leaves no new or partial file behind.
        QCOMPARE(filesUnder(m_configHome), QStringList{"autostart"});
        QVERIFY(!Autostart::isEnabled(m_program));
    }
};

QTEST_GUILESS_MAIN(TestAutostart)
#include "tst_autostart.moc"
