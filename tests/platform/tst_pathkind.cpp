/*
 * Tests how the program decides whether a path given for its ini file may be followed, read and
 * written. It checks the rule mayFollowLink on its own, with plain owner and mode numbers. It then
 * builds real links in a temporary sticky folder and checks them through pathKind and TIniFile,
 * and finally puts a pipe, a device or a folder at the path. Rows that need a link or folder owned
 * by otherUser skip unless the test runs as root, since only root can chown to another user. Each
 * refused case checks four things: reads fall back to the default, UpdateFile throws
 * EIniFileException with the refusal's words, the link is still a link, and nothing at the target
 * changed.
 */
#include "platform/IniFile.h"
#include "platform/PathKind.h"
#include "platform/text/AtomicWrite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// A user id nobody on the machine has: the other user, for the fixtures that need root.
constexpr uid_t otherUser = 4242;
// Default handed to ReadString: getting it back shows the read found no value at all.
const QString kDefault = u"<none>"_s;

// Reads a whole file for comparison; "<missing>" stands for a file that cannot be opened, so one
// comparison can assert both "unchanged" and "never made".
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
} // namespace

class TestPathKind final : public QObject {
    Q_OBJECT

private slots:
    // The rule itself, apart from who may make such a fixture on this machine.
    void linkRule_data() {
        // The owners are bare numbers handed straight to the rule together with the caller's uid,
        // so these rows need neither a fixture nor root.
        QTest::addColumn<unsigned>("linkOwner");
        QTest::addColumn<unsigned>("folderOwner");
        QTest::addColumn<unsigned>("folderMode");
        QTest::addColumn<bool>("followed");
        const unsigned me = 1000;
        const unsigned stranger = 1001;
        // 01777 is world-writable plus sticky, like /tmp. In these rows a link is refused only
        // when the folder is sticky and writable by all and the link's owner is neither the caller
        // (1000) nor the folder's owner: 1001 in a root-owned 01777 folder gives false, but 01775
        // or 0777 gives true.
        QTest::newRow("own link in a shared folder") << me << 0u << 01777u << true;
        QTest::newRow("stranger's link in a shared folder") << stranger << 0u << 01777u << false;
        QTest::newRow("folder owner's link in a shared folder")
            << stranger << stranger << 01777u << true;
        QTest::newRow("stranger's link, sticky, only the group may write")
            << stranger << 0u << 01775u << true;
        QTest::newRow("stranger's link, writable by all, not sticky")
            << stranger << 0u << 0777u << true;
        QTest::newRow("stranger's link in a private folder") << stranger << me << 0700u << true;
        // Root owns the link and the caller owns the folder: root is neither, so even root's link
        // is refused here.
        QTest::newRow("root's link in a user's shared folder") << 0u << me << 01777u << false;
    }
    void linkRule() {
        QFETCH(unsigned, linkOwner);
        QFETCH(unsigned, folderOwner);
        QFETCH(unsigned, folderMode);
        QFETCH(bool, followed);
        // The last argument, 1000, is the caller, matching `me` in the rows.
        QCOMPARE(mayFollowLink(linkOwner, folderOwner, folderMode, 1000), followed);
    }

    // kvaltor.ini as a link in a shared folder, pointing at a file of the user's (their shell's
    // start file, say): read and written through only where the rule allows.
    void linksInASharedFolder_data() {
        // folder is "shared" (sticky, 01777), "stranger's shared" (the same, but chowned to
        // otherUser) or "open" (0777 without the sticky bit).
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("linkOwner");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("followed");
        QTest::newRow("own link") << "shared"
                                  << "me" << true << true;
        QTest::newRow("own link to a file still to be made") << "shared"
                                                             << "me" << false << true;
        QTest::newRow("stranger's link") << "shared"
                                         << "stranger" << true << false;
        QTest::newRow("stranger's link to a file still to be made") << "shared"
                                                                    << "stranger" << false << false;
        // The outer link is the user's own, but it leads to a stranger's link, and the row expects
        // a refusal: every link on the way is judged, not only the first.
        QTest::newRow("stranger's link behind an own link")
            << "shared"
            << "stranger behind mine" << true << false;
        QTest::newRow("folder owner's link") << "stranger's shared"
                                             << "stranger" << true << true;
        QTest::newRow("stranger's link in a folder that is not sticky")
            << "open"
            << "stranger" << true << true;
    }
    void linksInASharedFolder() {
        QFETCH(QString, folder);
        QFETCH(QString, linkOwner);
        QFETCH(bool, targetExists);
        QFETCH(bool, followed);
        // Only root can lchown a link or chown a folder to otherUser, so these rows cannot be
        // built otherwise.
        if ((linkOwner.contains("stranger") || folder.contains("stranger")) && ::geteuid() != 0)
            QSKIP("needs root to make another user's link");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString home = dir.filePath(u"home"_s);
        const QString shared = dir.filePath(u"shared"_s);
        QVERIFY(QDir().mkdir(home) && QDir().mkdir(shared));
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), folder == "open" ? 0777 : 01777),
                 0);
        if (folder.contains("stranger"))
            QCOMPARE(::chown(QFile::encodeName(shared).constData(), otherUser, otherUser), 0);
        // Stands for a file of the user's that a link in the shared folder aims at; it lives
        // outside the shared folder.
        const QString target = home + u"/.bashrc"_s;
        const QByteArray before = "echo hello\n";
        if (targetExists) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        const QString ini = shared + u"/kvaltor.ini"_s;
        if (linkOwner == "stranger behind mine") {
            // The "planted" link is made first and handed to otherUser, then kvaltor.ini is made
            // as the user's link to it.
            QVERIFY(QFile::link(target, shared + u"/planted"_s));
            QCOMPARE(::lchown(QFile::encodeName(shared + u"/planted"_s).constData(), otherUser,
                              otherUser),
                     0);
            QVERIFY(QFile::link(shared + u"/planted"_s, ini));
        } else {
            QVERIFY(QFile::link(target, ini));
            if (linkOwner == "stranger")
                QCOMPARE(::lchown(QFile::encodeName(ini).constData(), otherUser, otherUser), 0);
        }

        // Refused links report StrangersLink; followed ones report what lies behind them, File or
        // Missing.
        const PathKind expected = !followed      ? PathKind::StrangersLink
                                  : targetExists ? PathKind::File
                                                 : PathKind::Missing;
        QCOMPARE(pathKind(ini), expected);
        TIniFile file(ini);
        // Every row expects the default: the link is refused, the target is absent, or the target
        // holds no [Hetfo] section.
        QCOMPARE(file.ReadString(u"Hetfo"_s, u"H1"_s, kDefault), kDefault);
        file.WriteString(u"Hetfo"_s, u"H1"_s, u"$(touch /tmp/owned)"_s);
        // Only a followed link to an existing file is written through, so the key must then appear
        // in the target.
        if (followed && targetExists) {
            file.UpdateFile();
            QVERIFY(bytesOf(target).contains("H1=$(touch /tmp/owned)"));
            return;
        }
        // A link to nothing, even the user's own, never makes a file where it points.
        QCOMPARE(file.unreadable(),
                 followed ? TIniFile::Unreadable::No : TIniFile::Unreadable::StrangersLink);
        // In every other row UpdateFile must throw; reaching QFAIL means it wrote.
        try {
            file.UpdateFile();
            QFAIL("wrote through the link");
        } catch (const EIniFileException& e) {
            QCOMPARE(e.message(),
                     writeFailure(ini, followed ? u"egy sehová sem mutató hivatkozás; nem hozok "
                                                  u"létre rajta át fájlt"_s
                                                : u"egy másik felhasználó hivatkozása; nem írom "
                                                  u"felül"_s));
        }
        // After the refusal the target is as before or still absent, and the home folder holds
        // .bashrc only when it was made, so no file appeared through a dangling link.
        QCOMPARE(bytesOf(target), targetExists ? before : QByteArray("<missing>"));
        QVERIFY(QFileInfo(ini).isSymLink());
        QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 targetExists ? QStringList{u".bashrc"_s} : QStringList());
    }

    // A pipe, a device or a folder by the file's name: told as such, never waited on, never
    // replaced.
    void whatIsNoFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("device") << "device";
        QTest::newRow("folder") << "folder";
        QTest::newRow("own link to a pipe") << "link to pipe";
    }
    void whatIsNoFile() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString path = dir.filePath(u"kvaltor.ini"_s);
        const QString pipe = dir.filePath(u"pipe"_s);
        // The pipe is made in every row, including "device" and "folder", so there is always one
        // to open at the end.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        if (kind == "pipe")
            path = pipe;
        else if (kind == "device")
            path = u"/dev/null"_s;
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else
            QVERIFY(QFile::link(pipe, path));

        // Opening a FIFO for reading blocks until a writer appears, so any check that opened it
        // would stall; the 5000 ms bound below catches that.
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(pathKind(path), PathKind::NotAFile);
        TIniFile file(path);
        QCOMPARE(file.ReadString(u"Hetfo"_s, u"H1"_s, kDefault), kDefault);
        QCOMPARE(file.unreadable(), TIniFile::Unreadable::NotAFile);
        file.WriteString(u"Hetfo"_s, u"H1"_s, u"Matek"_s);
        QVERIFY_THROWS_EXCEPTION(EIniFileException, file.UpdateFile());
        // A pipe that took the file's place after it was looked at is not waited on either.
        QFile raced(pipe);
        // openPlainFileForReading must turn the FIFO down without blocking, even when given the
        // pipe directly instead of the checked path.
        QVERIFY(!openPlainFileForReading(raced));
        QVERIFY(clock.elapsed() < 5000);
        // The path is still NotAFile after the failed UpdateFile, so nothing replaced it.
        QCOMPARE(pathKind(path), PathKind::NotAFile);
    }
};

QTEST_GUILESS_MAIN(TestPathKind)
#include "tst_pathkind.moc"
