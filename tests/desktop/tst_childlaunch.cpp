/*
 * Tests the helpers that start the sound's child process. KeptExecutable holds the executable
 * found at its path when constructed, so program() still runs that file after the path is
 * replaced. passNoDescriptors sets up a QProcess so the child inherits only its standard streams.
 * Both tests rely on POSIX rename, socketpair and the /proc file system.
 */
#include "desktop/posix/ChildLaunch.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The sound's child: the very program that started, and nothing of the parent's open.
class TestChildLaunch final : public QObject {
    Q_OBJECT

private slots:
    // An upgrade puts another file at the path between the start and the first sound.
    void runsTheFileHeldAtTheStart() {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"kvaltor"_s);
        QVERIFY(QFile::copy(u"/bin/true"_s, path));
        // Must be built before the rename below, while the path still holds the copy of /bin/true.
        const KeptExecutable kept(path);

        const QString upgrade = dir.filePath(u"kvaltor.new"_s);
        QFile script(upgrade);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 3\n");
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // The rename replaces the path's directory entry in one step; afterwards the old file is
        // reachable only through what kept holds.
        QCOMPARE(
            ::rename(QFile::encodeName(upgrade).constData(), QFile::encodeName(path).constData()),
            0);

        QProcess byPath;
        byPath.start(path, {});
        QVERIFY(byPath.waitForFinished(10000));
        QCOMPARE(byPath.exitCode(), 3); // what the path holds now
        QProcess held;
        // Exit code 0 proves the original /bin/true ran, not the script that exits with 3.
        held.start(kept.program(), {});
        QVERIFY2(held.waitForFinished(10000), qPrintable(held.errorString()));
        QCOMPARE(held.exitStatus(), QProcess::NormalExit);
        QCOMPARE(held.exitCode(), 0);
    }

    void passesNoDescriptors_data() {
        QTest::addColumn<bool>("guarded");
        QTest::newRow("without the guard the child sees them") << false;
        QTest::newRow("with the guard") << true;
    }
    void passesNoDescriptors() {
        QFETCH(bool, guarded);
        // What the program holds without close-on-exec: a file and a socket pair.
        const int file = ::open("/dev/null", O_RDONLY);
        int pair[2] = {-1, -1};
        QVERIFY(file >= 0);
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        QProcess child;
        if (guarded)
            passNoDescriptors(child);
        // $$ is the shell's own process id, so this lists the descriptors the child itself has
        // open.
        child.start(u"/bin/sh"_s, {u"-c"_s, u"ls /proc/$$/fd"_s});
        QVERIFY(child.waitForFinished(10000));
        const QList<QByteArray> open = child.readAllStandardOutput().split('\n');
        ::close(file);
        ::close(pair[0]);
        ::close(pair[1]);
        // The unguarded row proves the listing can see leaked descriptors; the numbers stay valid
        // for comparison after closing.
        for (const int fd : {file, pair[0], pair[1]})
            QCOMPARE(open.contains(QByteArray::number(fd)), !guarded);
        // The guard must still leave standard input, output and error open.
        QVERIFY(open.contains("0") && open.contains("1") && open.contains("2"));
    }
};

QTEST_GUILESS_MAIN(TestChildLaunch)
#include "tst_childlaunch.moc"
