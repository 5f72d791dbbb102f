/*
 * Checks soundServerExpected() against combinations of PULSE_SERVER, PULSE_RUNTIME_PATH and
 * XDG_RUNTIME_DIR. Each row says whether the server variable is set, and whether each runtime
 * variable is unset, points at an empty folder or points at a folder holding a file named native.
 * The test function builds that layout in a temporary folder, sets the environment to match and
 * compares the answer. Every row sets or unsets all three variables, so nothing carries over from
 * the row before.
 */
#include "desktop/posix/SoundServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Whether a failed connection to the sound server is worth a line on stderr: only where a server
// was meant to be there.
class TestSoundServer final : public QObject {
    Q_OBJECT

private slots:
    void expectedOnlyWhereOneIsMeant_data() {
        QTest::addColumn<QByteArray>("pulseServer");
        QTest::addColumn<QString>("pulseRuntime"); // "", "socket" or "empty folder"
        QTest::addColumn<QString>("xdgRuntime");   // the same
        QTest::addColumn<bool>("expected");
        QTest::newRow("nothing at all") << QByteArray() << ""
                                        << "" << false;
        QTest::newRow("runtime folder without a server") << QByteArray() << ""
                                                         << "empty folder" << false;
        QTest::newRow("server socket in the runtime folder") << QByteArray() << ""
                                                             << "socket" << true;
        QTest::newRow("server named") << QByteArray("unix:/nonexistent/native") << ""
                                      << "" << true;
        // Naming a server is enough on its own: nothing here has to answer at that address.
        QTest::newRow("server named, no socket anywhere")
            << QByteArray("tcp:localhost") << "empty folder"
            << "empty folder" << true;
        QTest::newRow("own runtime path with the socket") << QByteArray() << "socket"
                                                          << "" << true;
        // libpulse does not look further once PULSE_RUNTIME_PATH is set.
        QTest::newRow("own runtime path without it, socket in the runtime folder")
            << QByteArray() << "empty folder"
            << "socket" << false;
    }
    void expectedOnlyWhereOneIsMeant() {
        QFETCH(QByteArray, pulseServer);
        QFETCH(QString, pulseRuntime);
        QFETCH(QString, xdgRuntime);
        QFETCH(bool, expected);
        // A socket at the system-wide path would make a row that expects false come out true
        // whatever the environment holds, so only those rows are skipped.
        if (!expected && QFileInfo::exists(QStringLiteral("/run/pulse/native")))
            QSKIP("a system-wide sound server runs on this machine");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Points one variable at path, a folder named after the variable inside the temporary
        // folder, and puts native under path + below: path/pulse/native for XDG_RUNTIME_DIR,
        // path/native for PULSE_RUNTIME_PATH. A failing QVERIFY here only leaves the lambda, but
        // the row is already marked failed.
        const auto folder = [&](const char* variable, const QString& kind, const QString& below) {
            if (kind.isEmpty()) {
                qunsetenv(variable);
                return;
            }
            const QString path = dir.filePath(QString::fromLatin1(variable));
            QVERIFY(QDir().mkpath(path + below));
            if (kind == QStringLiteral("socket")) {
                // Opening for writing creates an empty regular file, and the rows expect its
                // presence alone to count, with no real socket behind it.
                QFile socket(path + below + QStringLiteral("/native"));
                QVERIFY(socket.open(QIODevice::WriteOnly));
            }
            qputenv(variable, QFile::encodeName(path));
        };
        if (pulseServer.isEmpty())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", pulseServer);
        folder("PULSE_RUNTIME_PATH", pulseRuntime, QString());
        folder("XDG_RUNTIME_DIR", xdgRuntime, QStringLiteral("/pulse"));
        QCOMPARE(soundServerExpected(), expected);
    }
};

// Builds main() without a GUI application; the moc output included next supplies the meta-object
// code for the class declared in this file.
QTEST_GUILESS_MAIN(TestSoundServer)
#include "tst_soundserver.moc"
