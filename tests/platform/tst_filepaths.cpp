/*
 * Tests how the program picks the timetable ini it reads from and the one it saves to.
 * locateTimetableFile gets the executable path, whether its folder may be written and a config
 * root, and returns a readFrom/writeTo pair; the data tables walk through each mix of a writable
 * folder and files already present. The folder predicates and the XDG-based home folders are
 * checked on their own, with the environment swapped in and then restored. Two end-to-end cases
 * save through prepareToWrite and TIniFile, showing what the first save into a new config folder
 * carries over from the file beside the program.
 */
#include "platform/FilePaths.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Writes content to path, replacing any file there. A failed QVERIFY or QCOMPARE inside this void
// helper only returns from the helper, so the failure is recorded but the calling test carries on.
void putFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// Effective uid 0 ignores permission bits, so the read-only folder case is skipped then; builds
// off Unix report false.
bool runningAsRoot() {
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

// What folder() says with HOME=/home/diak and the variable set to xdg (unset when null); both
// come back as they were.
QString withHomeAndXdg(const char* variable, const QByteArray& xdg, QString (*folder)()) {
    // qgetenv gives an empty array both for an unset variable and for an empty one, so hadXdg
    // records which of the two to restore.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldXdg = qgetenv(variable);
    const bool hadXdg = qEnvironmentVariableIsSet(variable);
    qputenv("HOME", "/home/diak");
    // A null QByteArray (the "unset" rows) removes the variable; an empty but non-null one would
    // set it to an empty value instead.
    if (xdg.isNull())
        qunsetenv(variable);
    else
        qputenv(variable, xdg);
    // folder() runs while the swapped values are in place, and its result is kept before anything
    // is restored.
    const QString result = folder();
    qputenv("HOME", oldHome);
    if (hadXdg)
        qputenv(variable, oldXdg);
    else
        qunsetenv(variable);
    return result;
}

} // namespace

// Each test function gets a fresh temporary folder in init and loses it in cleanup; the relative
// paths in the data tables resolve inside it.
class TestFilePaths final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    // writableFolder may leave bin without write permission, so owner read, write and execute come
    // back first and QTemporaryDir can then delete its contents. If bin does not exist, the call
    // just fails and its result is ignored.
    void cleanup() {
        QFile::setPermissions(m_dir->filePath(u"bin"_s),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_dir.reset();
    }

    void locatesTheTimetableFile_data();
    void locatesTheTimetableFile();
    void writableFolder_data();
    void writableFolder();
    void systemProgramFolder_data();
    void systemProgramFolder();
    void configHomeFollowsXdg_data();
    void configHomeFollowsXdg();
    void dataHomeFollowsXdg_data();
    void dataHomeFollowsXdg();
    void runningProgramInAWritableFolderKeepsItsFileBesideItself();
    void firstSaveGoesToANewConfigFolder();
    void firstSaveStartsAfreshFromAFileItCannotRead();

private:
    // Held by pointer so that init can build a new folder for every test function.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Rows give the executable relative to the test folder, whether its folder may be written, the
// files made beforehand, and the expected read and write targets, all relative to the test folder.
void TestFilePaths::locatesTheTimetableFile_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QStringList>("existing"); // files made before, relative to the test folder
    QTest::addColumn<QString>("readFrom");
    QTest::addColumn<QString>("writeTo");

    // beside is the ini named after the executable in the executable's own folder; own is the same
    // name under config/kvaltor, as locateTimetableFile builds it from the config root.
    const QString beside = u"bin/kvaltor.ini"_s;
    const QString own = u"config/kvaltor/kvaltor.ini"_s;
    // With a writable program folder, reading and writing both stay beside the executable, even
    // when a file already exists in the config folder.
    QTest::newRow("portable copy with its file")
        << u"bin/kvaltor"_s << true << QStringList{beside} << beside << beside;
    QTest::newRow("portable copy, first start")
        << u"bin/kvaltor"_s << true << QStringList{} << beside << beside;
    QTest::newRow("portable copy ignores the config folder")
        << u"bin/kvaltor"_s << true << QStringList{own} << beside << beside;
    // With a read-only program folder, writing goes to the own file from the start; reading falls
    // back to the file beside only until the own file exists.
    QTest::newRow("read-only folder, first start reads the file beside")
        << u"bin/kvaltor"_s << false << QStringList{beside} << beside << own;
    QTest::newRow("read-only folder, later starts read the own file")
        << u"bin/kvaltor"_s << false << QStringList{beside, own} << own << own;
    QTest::newRow("read-only folder, no file anywhere")
        << u"bin/kvaltor"_s << false << QStringList{} << own << own;
    // The ini name is the executable name with its extension replaced, so bin/plan.exe gives
    // config/kvaltor/plan.ini.
    QTest::newRow("the executable's name names the file")
        << u"bin/plan.exe"_s << false << QStringList{} << u"config/kvaltor/plan.ini"_s
        << u"config/kvaltor/plan.ini"_s;
}

void TestFilePaths::locatesTheTimetableFile() {
    QFETCH(QString, executable);
    QFETCH(bool, writable);
    QFETCH(QStringList, existing);
    QFETCH(QString, readFrom);
    QFETCH(QString, writeTo);
    const QDir root(m_dir->path());
    // Each listed file gets its folder created and a small valid ini body, so the locator sees
    // real files on disk.
    for (const QString& file : existing) {
        QVERIFY(root.mkpath(QFileInfo(file).path()));
        putFile(root.filePath(file), "[SkinName]\r\nSkin=Fa\r\n");
    }
    // The config root passed is <test>/config; the expected paths show that kvaltor/ and the ini
    // name are appended to it.
    const TimetableFileLocation location =
        locateTimetableFile(root.filePath(executable), writable, root.filePath(u"config"_s));
    QCOMPARE(location.readFrom, root.filePath(readFrom));
    QCOMPARE(location.writeTo, root.filePath(writeTo));
}

// kind picks what to put at <test>/bin before isWritableFolder is asked about it.
void TestFilePaths::writableFolder_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("writable");
    QTest::newRow("writable folder") << u"folder"_s << true;
    QTest::newRow("missing folder") << u"missing"_s << false;
    QTest::newRow("a file, not a folder") << u"file"_s << false;
    QTest::newRow("read-only folder") << u"read-only"_s << false;
}

void TestFilePaths::writableFolder() {
    QFETCH(QString, kind);
    QFETCH(bool, writable);
    const QString folder = m_dir->filePath(u"bin"_s);
    // In the file case bin is a regular file, so the folder check must fail; the missing case
    // creates nothing at all.
    if (kind == u"file") {
        putFile(folder, "nem mappa");
    } else if (kind != u"missing") {
        QVERIFY(QDir().mkpath(folder));
    }
    if (kind == u"read-only") {
#ifndef Q_OS_UNIX
        QSKIP("Windows lets anyone create files in a folder with the read-only attribute");
#endif
        if (runningAsRoot())
            QSKIP("permissions do not stop root");
        // Owner read and execute only, without write: the folder can be listed but no file can be
        // created in it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    QCOMPARE(isWritableFolder(folder), writable);
}

// Root may write /usr/bin, yet a packaged program's timetable file goes to the user's config
// folder.
void TestFilePaths::systemProgramFolder_data() {
    // The test expects whole-path matches: /usrdata/bin only starts like /usr and is not a system
    // folder, a trailing slash as in /usr/games/ still matches, and a Windows path is never one.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("system");
    QTest::newRow("packaged") << "/usr/bin" << true;
    QTest::newRow("installed by hand") << "/usr/local/bin" << true;
    QTest::newRow("with a trailing slash") << "/usr/games/" << true;
    QTest::newRow("old bin") << "/bin" << true;
    QTest::newRow("a user's own") << "/home/anna/kvaltor" << false;
    QTest::newRow("a stick") << "/media/anna/STICK" << false;
    QTest::newRow("only a name like it") << "/usrdata/bin" << false;
    QTest::newRow("a windows folder") << "C:/Program Files/Kvaltor" << false;
}

void TestFilePaths::systemProgramFolder() {
    QFETCH(QString, folder);
    QFETCH(bool, system);
    QCOMPARE(isSystemProgramFolder(folder), system);
}

// A set value loses its trailing slash. An unset or relative value falls back to HOME plus
// /.config, so only an absolute XDG_CONFIG_HOME is used.
void TestFilePaths::configHomeFollowsXdg_data() {
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QString>("expected");
    QTest::newRow("set") << QByteArray("/srv/conf/") << u"/srv/conf"_s;
    QTest::newRow("unset") << QByteArray() << u"/home/diak/.config"_s;
    QTest::newRow("relative, so ignored") << QByteArray("conf") << u"/home/diak/.config"_s;
}

void TestFilePaths::configHomeFollowsXdg() {
#ifndef Q_OS_UNIX
    QSKIP("XDG folders are POSIX; tst_windowsfolders covers %APPDATA%");
#endif
    QFETCH(QByteArray, xdg);
    QFETCH(QString, expected);
    // userConfigHome runs with HOME and XDG_CONFIG_HOME swapped in, and both are restored
    // afterwards.
    QCOMPARE(withHomeAndXdg("XDG_CONFIG_HOME", xdg, userConfigHome), expected);
}

// The same rules apply to the data folder, whose fallback is HOME plus /.local/share; ./d counts
// as relative too and is ignored.
void TestFilePaths::dataHomeFollowsXdg_data() {
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QString>("expected");
    QTest::newRow("set") << QByteArray("/srv/data/") << u"/srv/data"_s;
    QTest::newRow("unset") << QByteArray() << u"/home/diak/.local/share"_s;
    QTest::newRow("relative, so ignored") << QByteArray("data") << u"/home/diak/.local/share"_s;
    QTest::newRow("dot-relative, so ignored") << QByteArray("./d") << u"/home/diak/.local/share"_s;
}

void TestFilePaths::dataHomeFollowsXdg() {
#ifndef Q_OS_UNIX
    QSKIP("XDG folders are POSIX; tst_windowsfolders covers the Windows ones");
#endif
    QFETCH(QByteArray, xdg);
    QFETCH(QString, expected);
    QCOMPARE(withHomeAndXdg("XDG_DATA_HOME", xdg, userDataHome), expected);
}

// The test runs from the build folder, which it may write: the file stays beside the program.
void TestFilePaths::runningProgramInAWritableFolderKeepsItsFileBesideItself() {
    // The test binary's name gives tst_filepaths.ini; because the build folder is writable, the
    // path, the read target and the write target all point beside the binary.
    const QString beside = QCoreApplication::applicationDirPath() + u"/tst_filepaths.ini"_s;
    QCOMPARE(timetableFilePath(), beside);
    QCOMPARE(timetableFileToRead(), beside);
    QCOMPARE(timetableFileToWrite(), beside);
}

// Started from a folder it cannot write, the program reads the file beside it and saves into the
// configuration folder, which does not exist yet; the saved file keeps the lines of the one it
// started from, and the file beside the program stays as it was.
void TestFilePaths::firstSaveGoesToANewConfigFolder() {
    const QDir root(m_dir->path());
    QVERIFY(root.mkpath(u"bin"_s));
    // A comment line, two sections and CRLF line ends, to show that the saved copy keeps the
    // shipped lines as they were.
    const QByteArray shipped("; iskolai minta\r\n[Hetfo]\r\nH1=Matek\r\n[SkinName]\r\nSkin=Fa\r\n");
    putFile(root.filePath(u"bin/kvaltor.ini"_s), shipped);
    const QString config = root.filePath(u"home/.config"_s);
    // Passing false for writability makes first.readFrom the shipped file and first.writeTo a path
    // under config, which does not exist yet.
    const TimetableFileLocation first =
        locateTimetableFile(root.filePath(u"bin/kvaltor"_s), false, config);

    // The shipped file is loaded before any save, as the program does at start.
    const TIniFile loaded(first.readFrom);
    QCOMPARE(loaded.ReadString(u"Hetfo"_s, u"H1"_s, QString()), u"Matek"_s);
    {
        // TIniFile opens whatever prepareToWrite returns. The bytes checked below begin with the
        // shipped comment and keys, so the file it opens already holds the shipped lines, in a
        // folder that now exists. The scope ends the TIniFile before the file is read back.
        TIniFile saved(prepareToWrite(first));
        saved.WriteString(u"Hetfo"_s, u"H1"_s, loaded.ReadString(u"Hetfo"_s, u"H1"_s, QString()));
        saved.WriteString(u"Hetfo"_s, u"H2"_s, u"Töri"_s);
        saved.WriteString(u"SkinName"_s, u"Skin"_s, u"Alu"_s);
        saved.UpdateFile();
    }
    QFile own(config + u"/kvaltor/kvaltor.ini"_s);
    QVERIFY(own.open(QIODevice::ReadOnly));
    // H2 is added after H1 and Skin is replaced in place; ö goes out as the single byte 0xF6, so
    // the saved file keeps the shipped file's single-byte encoding and CRLF ends.
    QCOMPARE(
        own.readAll(),
        QByteArray(
            "; iskolai minta\r\n[Hetfo]\r\nH1=Matek\r\nH2=T\xF6ri\r\n[SkinName]\r\nSkin=Alu\r\n"));
    QFile beside(root.filePath(u"bin/kvaltor.ini"_s));
    QVERIFY(beside.open(QIODevice::ReadOnly));
    QCOMPARE(beside.readAll(), shipped);

    // A second lookup, as at the program's next start, now finds the own file and reads from that
    // instead.
    const TimetableFileLocation next =
        locateTimetableFile(root.filePath(u"bin/kvaltor"_s), false, config);
    QCOMPARE(next.readFrom, own.fileName());
}

// A file beside the program in an encoding we cannot read is neither copied nor touched: the
// user's own file starts with what the save writes.
void TestFilePaths::firstSaveStartsAfreshFromAFileItCannotRead() {
    const QDir root(m_dir->path());
    QVERIFY(root.mkpath(u"bin"_s));
    // A four-byte mark, then each ASCII character followed by three NUL bytes, a layout TIniFile
    // reports as UnknownEncoding.
    QByteArray shipped("\xFF\xFE\0\0", 4);
    for (const char c : QByteArray("[Hetfo]\r\nH1=Matek\r\n"))
        shipped += QByteArray(1, c) + QByteArray(3, '\0');
    putFile(root.filePath(u"bin/kvaltor.ini"_s), shipped);
    const QString config = root.filePath(u"home/.config"_s);
    const TimetableFileLocation first =
        locateTimetableFile(root.filePath(u"bin/kvaltor"_s), false, config);
    // The shipped file is refused as undecodable before any save is attempted.
    QCOMPARE(TIniFile(first.readFrom).unreadable(), TIniFile::Unreadable::UnknownEncoding);
    {
        // The file opened for saving reads as fine, so nothing from the unreadable file was
        // carried over, and the saved file below holds only the one key written.
        TIniFile saved(prepareToWrite(first));
        QCOMPARE(saved.unreadable(), TIniFile::Unreadable::No);
        saved.WriteString(u"Hetfo"_s, u"H2"_s, u"Töri"_s);
        saved.UpdateFile();
    }
    QFile own(config + u"/kvaltor/kvaltor.ini"_s);
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), QByteArray("[Hetfo]\r\nH2=T\xF6ri\r\n"));
    QFile beside(root.filePath(u"bin/kvaltor.ini"_s));
    QVERIFY(beside.open(QIODevice::ReadOnly));
    // The shipped file beside the program keeps every byte.
    QCOMPARE(beside.readAll(), shipped);
}

// No GUI is needed, but the QCoreApplication it creates gives applicationDirPath its value.
QTEST_GUILESS_MAIN(TestFilePaths)
#include "tst_filepaths.moc"
