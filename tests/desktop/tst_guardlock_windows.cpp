#include "desktop/GuardLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Run as a child with this argument and a lock path: takes the lock, says so, and waits to be
// killed.
constexpr char holdArgument[] = "--hold-lock";

int holdLock(const QString& path) {
    GuardLock lock(path);
    if (lock.tryTake() != GuardLock::Attempt::Taken)
        return 1;
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    QThread::sleep(60);
    return 0;
}

// What QLockFile writes: pid, program, host.
QByteArray holderLines(qint64 pid) {
    return QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}
} // namespace

// The single-copy lock on Windows: held exactly as long as its holder runs, whatever the file
// left behind says.
class TestGuardLockWindows final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_round = 0;

    QString nextPath() { return m_dir.filePath(QStringLiteral("k%1.lock").arg(++m_round)); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // A file left behind by a copy that is gone never keeps a start away, even when the process
    // id it names is running now: ids are given out again (Wine does so at once after its server
    // is killed), and this process itself is such a one.
    void aFileLeftBehindIsNoHolder_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("names this very process") << holderLines(QCoreApplication::applicationPid());
        QTest::newRow("names a process gone") << holderLines(0x7ffffff0);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("nem zár\n\xff\xfe");
    }
    void aFileLeftBehindIsNoHolder() {
        QFETCH(QByteArray, content);
        const QString path = nextPath();
        QFile left(path);
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.write(content);
        left.close();
        GuardLock lock(path);
        QCOMPARE(lock.tryTake(), GuardLock::Attempt::Taken);
    }

    // Held: another start (here another handle) is kept away, and an earlier version of the
    // program (QLockFile) neither takes nor removes it; once released, the file is gone and the
    // lock can be taken again.
    void heldUntilReleased() {
        const QString path = nextPath();
        {
            GuardLock first(path);
            QCOMPARE(first.tryTake(), GuardLock::Attempt::Taken);
            GuardLock second(path);
            QCOMPARE(second.tryTake(), GuardLock::Attempt::HeldByAnother);
            QLockFile earlier(path);
            earlier.setStaleLockTime(0);
            QVERIFY(!earlier.tryLock(0));
            QVERIFY(!earlier.removeStaleLockFile());
            QVERIFY(QFile::exists(path));
        }
        QVERIFY(!QFile::exists(path));
        GuardLock again(path);
        QCOMPARE(again.tryTake(), GuardLock::Attempt::Taken);
    }

    // An earlier version holding the lock through QLockFile keeps this one away.
    void anEarlierVersionsLockIsHeld() {
        const QString path = nextPath();
        QLockFile earlier(path);
        QVERIFY(earlier.tryLock(0));
        GuardLock lock(path);
        QCOMPARE(lock.tryTake(), GuardLock::Attempt::HeldByAnother);
        earlier.unlock();
        QCOMPARE(lock.tryTake(), GuardLock::Attempt::Taken);
    }

    // A copy killed while it holds the lock leaves nothing that keeps the next start away.
    void aKilledHolderHoldsNothing() {
        const QString path = nextPath();
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(holdArgument), path});
        QVERIFY(holder.waitForStarted());
        QVERIFY(holder.waitForReadyRead(60000));
        QCOMPARE(holder.readAll().trimmed(), QByteArray("held"));
        GuardLock lock(path);
        QCOMPARE(lock.tryTake(), GuardLock::Attempt::HeldByAnother);
        holder.kill();
        QVERIFY(holder.waitForFinished());
        QTRY_COMPARE(lock.tryTake(), GuardLock::Attempt::Taken);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], holdArgument) == 0)
        return holdLock(QString::fromLocal8Bit(argv[2]));
    TestGuardLockWindows test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guardlock_windows.moc"
