#include "desktop/FrontDoor.h"
#include "desktop/SingleCopyGuard.h"
#include "desktop/posix/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <future>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// A user id nobody on the machine has: another user, for the tests that run as root.
constexpr uid_t otherUser = 4242;

// What a killed copy leaves behind at an address: the socket file, with nobody listening on it.
void leaveStaleSocket(const QString& address) {
    const QByteArray path = QFile::encodeName(address);
    sockaddr_un name = {};
    name.sun_family = AF_UNIX;
    QVERIFY(std::size_t(path.size()) < sizeof(name.sun_path));
    std::memcpy(name.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&name), sizeof(name)), 0);
    ::close(fd);
    QVERIFY(QFile::exists(address));
}

// Runs the step in a child process that then ends at once, as a killed copy would: no destructor
// runs, so whatever it took stays behind. Returns the child's exit status.
template <typename Step> int inChildProcess(Step step) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(step());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The lock of a copy whose process is gone.
void leaveLockOfDeadProcess(const QString& lockFile) {
    QCOMPARE(inChildProcess([&] {
                 // Never destroyed: the child ends holding it.
                 auto* lock = new QLockFile(lockFile);
                 lock->setStaleLockTime(0);
                 return lock->tryLock(0) ? 0 : 1;
             }),
             0);
    QVERIFY(QFile::exists(lockFile));
}
} // namespace

class TestSingleCopyGuard final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Stands for the session's runtime folder: the guard's lock and socket go there.
    QTemporaryDir m_runtime;
    // The user's cache folder, the last place on the guard's list, kept out of the real one.
    QTemporaryDir m_cache;

    QString lockFile(const QString& file) const {
        return m_runtime.filePath(SingleCopyGuard::guardName(file) + ".lock");
    }
    QString socketFile(const QString& file) const {
        return m_runtime.filePath(SingleCopyGuard::guardName(file) + ".socket");
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
        QVERIFY(QDir(m_dir.path()).mkpath("a/b"));
        QVERIFY(QDir(m_dir.path()).mkpath("c"));
        QVERIFY(QFile::link(m_dir.filePath("a/b"), m_dir.filePath("link")));
    }

    // A copy may already run (on `running`), and a copy that was killed may have left its lock
    // or socket behind on the second start's name; the second start runs or raises the first.
    void starts_data() {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("leftBehind");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("secondRuns");
        QTest::newRow("same file") << "a/b/kvaltor.ini"
                                   << ""
                                   << "a/b/kvaltor.ini" << false;
        QTest::newRow("same file through ..") << "a/b/kvaltor.ini"
                                              << ""
                                              << "c/../a/b/kvaltor.ini" << false;
        QTest::newRow("same file through a link") << "a/b/kvaltor.ini"
                                                  << ""
                                                  << "link/kvaltor.ini" << false;
        QTest::newRow("same file in a folder still to be made, through a link")
            << "link/new/kvaltor.ini"
            << ""
            << "a/b/new/kvaltor.ini" << false;
        QTest::newRow("other folder") << "a/b/kvaltor.ini"
                                      << ""
                                      << "c/kvaltor.ini" << true;
        QTest::newRow("other file") << "a/b/kvaltor.ini"
                                    << ""
                                    << "a/b/other.ini" << true;
        QTest::newRow("stale socket") << ""
                                      << "socket"
                                      << "c/socket.ini" << true;
        QTest::newRow("stale lock of a dead process") << ""
                                                      << "lock"
                                                      << "c/lock.ini" << true;
        QTest::newRow("killed copy: lock and socket") << ""
                                                      << "lock socket"
                                                      << "c/both.ini" << true;
        QTest::newRow("lock cut short before it named its owner") << ""
                                                                  << "empty lock"
                                                                  << "c/empty.ini" << true;
        QTest::newRow("killed copy beside a running one") << "a/b/kvaltor.ini"
                                                          << "lock socket"
                                                          << "c/killed.ini" << true;
    }
    void starts() {
        QFETCH(QString, running);
        QFETCH(QString, leftBehind);
        QFETCH(QString, second);
        QFETCH(bool, secondRuns);
        const QString secondFile = m_dir.filePath(second);

        SingleCopyGuard first;
        int firstRaised = 0;
        first.OnAnotherStart = [&firstRaised] { ++firstRaised; };
        if (!running.isEmpty()) {
            QVERIFY(first.claim(m_dir.filePath(running)));
            first.openDoors();
        }
        if (leftBehind == "empty lock") {
            QFile empty(lockFile(secondFile));
            QVERIFY(empty.open(QIODevice::WriteOnly));
        } else if (leftBehind.contains("lock")) {
            leaveLockOfDeadProcess(lockFile(secondFile));
        }
        if (leftBehind.contains("socket"))
            leaveStaleSocket(socketFile(secondFile));

        SingleCopyGuard later;
        int laterRaised = 0;
        later.OnAnotherStart = [&laterRaised] { ++laterRaised; };
        QCOMPARE(later.claim(secondFile), secondRuns);
        if (secondRuns) {
            later.openDoors();
            // The name works again: the start after it raises the second copy, not the first.
            SingleCopyGuard third;
            QVERIFY(!third.claim(secondFile));
            QTRY_COMPARE(laterRaised, 1);
            QCOMPARE(firstRaised, 0);
        } else {
            QTRY_COMPARE(firstRaised, 1);
        }
        // No copy creates or touches the timetable file.
        QVERIFY(!QFile::exists(secondFile));
        QVERIFY(!QFile::exists(m_dir.filePath("a/b/kvaltor.ini")));
    }

    void theNameEndsWhenTheCopyEnds() {
        const QString file = m_dir.filePath("c/again.ini");
        {
            SingleCopyGuard first;
            QVERIFY(first.claim(file));
            first.openDoors();
            QVERIFY(QFile::exists(lockFile(file)));
            QVERIFY(QFile::exists(socketFile(file)));
        }
        QVERIFY(!QFile::exists(lockFile(file)));
        QVERIFY(!QFile::exists(socketFile(file)));
        SingleCopyGuard next;
        QVERIFY(next.claim(file));
    }

    // A copy opens its door only once its window is up; a start meanwhile keeps knocking and is
    // answered then, instead of running beside it.
    void aStartBeforeTheDoorOpensWaitsForIt() {
        const QString file = m_dir.filePath("c/early.ini");
        SingleCopyGuard first;
        int firstRaised = 0;
        first.OnAnotherStart = [&firstRaised] { ++firstRaised; };
        QVERIFY(first.claim(file));
        QVERIFY(!QFile::exists(socketFile(file)));
        std::future<bool> later = std::async(std::launch::async, [&file] {
            SingleCopyGuard guard;
            return guard.claim(file);
        });
        QCOMPARE(later.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
        first.openDoors();
        QCOMPARE(later.get(), false);
        QTRY_COMPARE(firstRaised, 1);
    }

    // An earlier version of the program took its lock through QLockFile: it must see this
    // copy's lock as held by a live copy, not as one to remove.
    void anEarlierVersionSeesTheLockHeld() {
        const QString file = m_dir.filePath("c/earlier.ini");
        SingleCopyGuard guard;
        QVERIFY(guard.claim(file));
        QLockFile earlier(lockFile(file));
        earlier.setStaleLockTime(0);
        QVERIFY(!earlier.tryLock(0));
        QCOMPARE(earlier.error(), QLockFile::LockFailedError);
        // Nor can its removal of stale locks take the lock away.
        QVERIFY(!earlier.removeStaleLockFile());
        QVERIFY(QFile::exists(lockFile(file)));
    }

    // Starts from a login, from su or ssh (no runtime folder), with another temporary folder or
    // another HOME all write the same file, so each must meet the copy already running on it.
    void everyEnvironmentMeetsTheSameLock_data() {
        QTest::addColumn<QStringList>("firstEnvironment");
        QTest::addColumn<QStringList>("secondEnvironment");
        const QString runtime = m_runtime.path();
        const QString elsewhere = m_dir.filePath("c");
        QTest::newRow("runtime folder, then none")
            << QStringList() << QStringList{"-XDG_RUNTIME_DIR"};
        QTest::newRow("no runtime folder, then one")
            << QStringList{"-XDG_RUNTIME_DIR"} << QStringList();
        QTest::newRow("two runtime folders")
            << QStringList() << QStringList{"XDG_RUNTIME_DIR=" + m_cache.path()};
        QTest::newRow("another TMPDIR") << QStringList{"TMPDIR=" + runtime}
                                        << QStringList{"TMPDIR=" + elsewhere, "-XDG_RUNTIME_DIR"};
        QTest::newRow("another HOME and cache, no runtime folder")
            << QStringList()
            << QStringList{"HOME=" + elsewhere, "XDG_CACHE_HOME=" + elsewhere, "-XDG_RUNTIME_DIR"};
        QTest::newRow("HOME unset") << QStringList{"-HOME", "-XDG_RUNTIME_DIR"} << QStringList();
    }
    void everyEnvironmentMeetsTheSameLock() {
        QFETCH(QStringList, firstEnvironment);
        QFETCH(QStringList, secondEnvironment);
        const QString file = m_dir.filePath(
            QStringLiteral("c/env-%1.ini").arg(QTest::currentDataTag()).replace(u' ', u'-'));
        const QStringList names{"XDG_RUNTIME_DIR", "TMPDIR", "HOME", "XDG_CACHE_HOME"};
        QHash<QString, QByteArray> saved;
        for (const QString& name : names)
            saved.insert(name, qgetenv(qPrintable(name)));
        const auto apply = [&](const QStringList& changes) {
            for (const QString& name : names)
                qputenv(qPrintable(name), saved.value(name));
            for (const QString& change : changes) {
                if (change.startsWith(u'-'))
                    qunsetenv(qPrintable(change.mid(1)));
                else
                    qputenv(qPrintable(change.section(u'=', 0, 0)),
                            QFile::encodeName(change.section(u'=', 1)));
            }
        };

        SingleCopyGuard first;
        int firstRaised = 0;
        first.OnAnotherStart = [&firstRaised] { ++firstRaised; };
        apply(firstEnvironment);
        QVERIFY(first.claim(file));
        first.openDoors();
        apply(secondEnvironment);
        SingleCopyGuard second;
        const bool secondRuns = second.claim(file);
        apply({});
        QVERIFY(!secondRuns);
        QTRY_COMPARE(firstRaised, 1);
    }

    // The lock and the socket sit in the runtime folder, with nothing beside the timetable file.
    void nothingLandsBesideTheFile() {
        const QString file = m_dir.filePath("c/quiet.ini");
        SingleCopyGuard guard;
        QVERIFY(guard.claim(file));
        QCOMPARE(
            QDir(m_dir.filePath("c"))
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                .filter("quiet"),
            QStringList());
    }

    // What may lie at the per-user path before the first start: only a folder of this user's own
    // with mode 0700 (or none, which is then made so) is used; anything else is left as it is.
    void privateFolder_data() {
        QTest::addColumn<QString>("lying");
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("fit");
        QTest::newRow("nothing: made") << "nothing" << true << true;
        QTest::newRow("nothing, not to be made") << "nothing" << false << false;
        QTest::newRow("own folder 0700") << "folder 0700" << true << true;
        QTest::newRow("own folder 0755") << "folder 0755" << true << false;
        QTest::newRow("own folder 0711") << "folder 0711" << true << false;
        QTest::newRow("link to an own folder 0700") << "link" << true << false;
        QTest::newRow("a plain file") << "file" << true << false;
        QTest::newRow("another user's folder 0700") << "foreign folder" << true << false;
    }
    void privateFolder() {
        QFETCH(QString, lying);
        QFETCH(bool, create);
        QFETCH(bool, fit);
        if (lying.startsWith("foreign") && ::geteuid() != 0)
            QSKIP("needs root to make another user's folder");
        QTemporaryDir dir;
        const QString path = dir.filePath("kvaltor-1000");
        const QByteArray native = QFile::encodeName(path);
        if (lying.contains("folder")) {
            QCOMPARE(::mkdir(native.constData(), 0700), 0);
            QCOMPARE(::chmod(native.constData(), lying.endsWith("0755")   ? 0755
                                                 : lying.endsWith("0711") ? 0711
                                                                          : 0700),
                     0);
            if (lying.startsWith("foreign"))
                QCOMPARE(::chown(native.constData(), otherUser, otherUser), 0);
        } else if (lying == "link") {
            QCOMPARE(::mkdir(QFile::encodeName(dir.filePath("elsewhere")).constData(), 0700), 0);
            QVERIFY(QFile::link(dir.filePath("elsewhere"), path));
        } else if (lying == "file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("taken");
        }
        struct stat before = {};
        const bool existed = ::lstat(native.constData(), &before) == 0;

        const QString refusal = checkPrivateFolder({path, create});
        QVERIFY2(refusal.isEmpty() == fit, qPrintable(refusal));
        struct stat after = {};
        if (fit) {
            QCOMPARE(::lstat(native.constData(), &after), 0);
            QVERIFY(S_ISDIR(after.st_mode));
            QCOMPARE(after.st_mode & 07777, mode_t(0700));
        } else if (existed) {
            // Refused and untouched.
            QCOMPARE(::lstat(native.constData(), &after), 0);
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_uid, before.st_uid);
        } else {
            QVERIFY(!QFileInfo::exists(path));
        }
    }

    // A refused folder passes the guard on to the next one on the list; when every one is
    // refused there is none. After the one chosen come those that are fit already, where a copy
    // started in other circumstances could hold the file; none of them is made.
    void theFirstFitFolderIsChosen() {
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755)));
        const QString open = dir.path();
        const QString fresh = dir.filePath("fresh");
        const QString tooLong = dir.filePath(QString(100, u'x'));
        const QString ready = dir.filePath("ready");
        const QString missing = dir.filePath("missing");
        QCOMPARE(::mkdir(QFile::encodeName(ready).constData(), 0700), 0);
        QCOMPARE(privateFolders({{open, false},
                                 {tooLong, true},
                                 {fresh, true},
                                 {open, true},
                                 {missing, true},
                                 {ready, true}},
                                40),
                 QStringList({fresh, ready}));
        QVERIFY(!QFileInfo::exists(tooLong));
        QVERIFY(!QFileInfo::exists(missing));
        QCOMPARE(privateFolders({{open, false}}, 40), QStringList());
        QCOMPARE(QFileInfo(open).permissions(), QFileDevice::Permissions(0x7755));
    }

    // Another user who reaches the door (root made the socket reachable, say) cannot raise the
    // window, and hears no answer.
    void anotherUsersKnockGoesUnanswered() {
        if (::geteuid() != 0)
            QSKIP("needs root to knock as another user");
        QTemporaryDir open;
        QVERIFY(QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ExeGroup |
                                                       QFile::ExeOther));
        const QString address = open.filePath("door.socket");
        FrontDoor door;
        int knocks = 0;
        door.OnKnock = [&knocks] { ++knocks; };
        QVERIFY2(door.open(address), qPrintable(door.errorString()));
        QVERIFY(QFile::setPermissions(address, QFileDevice::Permissions(0x7777)));

        const int heard = inChildProcess([&] {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(otherUser, otherUser, otherUser) != 0 ||
                ::setresuid(otherUser, otherUser, otherUser) != 0)
                return 2;
            return FrontDoor::knock(address) ? 1 : 0;
        });
        QCOMPARE(heard, 0);
        // The same user's knock, after the other one, is answered; by then the other has been
        // taken from the queue too.
        QVERIFY(FrontDoor::knock(address));
        QTRY_COMPARE(knocks, 1);
        QCoreApplication::processEvents();
        QCOMPARE(knocks, 1);
    }
};

QTEST_GUILESS_MAIN(TestSingleCopyGuard)
#include "tst_singlecopyguard.moc"
