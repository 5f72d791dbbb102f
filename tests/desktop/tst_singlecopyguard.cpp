#include "desktop/SingleCopyGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class TestSingleCopyGuard final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // What a killed copy leaves behind: the socket file, with nobody listening on it.
    static void leaveStaleSocket(const QString& name) {
        const QByteArray path = QDir(QDir::tempPath()).filePath(name).toLocal8Bit();
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        QVERIFY(std::size_t(path.size()) < sizeof(address.sun_path));
        std::memcpy(address.sun_path, path.constData(), path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
        QVERIFY(QFile::exists(QString::fromLocal8Bit(path)));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath("a/b"));
        QVERIFY(QDir(m_dir.path()).mkpath("c"));
        QVERIFY(QFile::link(m_dir.filePath("a/b"), m_dir.filePath("link")));
    }

    void secondCopyOnTheSameFileRaisesTheFirst_data() {
        QTest::addColumn<QString>("second");
        QTest::newRow("same spelling") << "a/b/kvaltor.ini";
        QTest::newRow("through ..") << "c/../a/b/kvaltor.ini";
        QTest::newRow("through a link") << "link/kvaltor.ini";
    }
    void secondCopyOnTheSameFileRaisesTheFirst() {
        QFETCH(QString, second);
        SingleCopyGuard first;
        int raised = 0;
        first.OnAnotherStart = [&raised] { ++raised; };
        QVERIFY(first.claim(m_dir.filePath("a/b/kvaltor.ini")));

        SingleCopyGuard later;
        QVERIFY(!later.claim(m_dir.filePath(second)));
        QTRY_COMPARE(raised, 1);
        // Neither copy creates or touches the timetable file.
        QVERIFY(!QFile::exists(m_dir.filePath("a/b/kvaltor.ini")));
    }

    void copiesOfDifferentFilesRunSideBySide() {
        SingleCopyGuard first, second;
        QVERIFY(first.claim(m_dir.filePath("a/b/kvaltor.ini")));
        QVERIFY(second.claim(m_dir.filePath("c/kvaltor.ini")));
        SingleCopyGuard third;
        QVERIFY(third.claim(m_dir.filePath("a/b/other.ini")));
    }

    void nameLeftByAKilledCopyDoesNotBlock() {
        const QString file = m_dir.filePath("c/stale.ini");
        leaveStaleSocket(SingleCopyGuard::serverName(file));
        SingleCopyGuard restarted;
        int raised = 0;
        restarted.OnAnotherStart = [&raised] { ++raised; };
        QVERIFY(restarted.claim(file));
        // And the name works again for the copy after it.
        SingleCopyGuard later;
        QVERIFY(!later.claim(file));
        QTRY_COMPARE(raised, 1);
    }

    void theNameEndsWhenTheCopyEnds() {
        const QString file = m_dir.filePath("c/again.ini");
        {
            SingleCopyGuard first;
            QVERIFY(first.claim(file));
        }
        SingleCopyGuard next;
        QVERIFY(next.claim(file));
    }
};

QTEST_GUILESS_MAIN(TestSingleCopyGuard)
#include "tst_singlecopyguard.moc"
