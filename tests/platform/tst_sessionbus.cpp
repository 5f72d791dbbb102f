/*
 * Tests askOnlyAnExistingSessionBus through the environment alone. Each row sets
 * DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR, calls the function, and reads the address back.
 * Where an address is named, or the runtime folder holds an entry called "bus", the address must
 * stay as it was. Otherwise it must become a plain unix:path= address at which nothing exists.
 */
#include "platform/SessionBus.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

using namespace Qt::StringLiterals;

// The program asks a session bus only where one is there: otherwise the D-Bus library would start
// a daemon for the display and leave it behind.
class TestSessionBus final : public QObject {
    Q_OBJECT

private slots:
    void asksOnlyAnExistingBus_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<bool>("libraryDecides");
        // "with bus" makes an empty regular file named bus, so in this test an entry existing
        // under that name is enough; it need not be a socket.
        QTest::newRow("a bus named") << "unix:path=/run/user/1000/bus"
                                     << "" << true;
        QTest::newRow("the runtime folder's bus") << ""
                                                  << "with bus" << true;
        QTest::newRow("a runtime folder without a bus") << ""
                                                        << "without bus" << false;
        QTest::newRow("no runtime folder") << ""
                                           << "" << false;
        // A relative runtime folder ("run") counts the same as none.
        QTest::newRow("a relative runtime folder") << ""
                                                   << "relative" << false;
    }
    void asksOnlyAnExistingBus() {
        QFETCH(QString, address);
        QFETCH(QString, runtime);
        QFETCH(bool, libraryDecides);
        QTemporaryDir dir;
        if (runtime == "with bus") {
            QFile bus(dir.filePath(u"bus"_s));
            QVERIFY(bus.open(QIODevice::WriteOnly));
        }
        // An empty address is still set, as an empty value, so the rows without one check that an
        // empty variable counts as no address.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        if (runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR",
                    runtime == "relative" ? QByteArray("run") : QFile::encodeName(dir.path()));

        askOnlyAnExistingSessionBus();
        const QByteArray after = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        if (libraryDecides) {
            QCOMPARE(after, address.toUtf8());
            return;
        }
        // A plain socket address, never "autolaunch:", and nothing there to answer.
        QVERIFY2(after.startsWith("unix:path=/"), after.constData());
        // Cuts off the "unix:path=" prefix by its length, 10, and checks that the socket path left
        // over does not exist.
        QVERIFY(!QFile::exists(QFile::decodeName(after.mid(int(std::strlen("unix:path="))))));
    }
};

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
