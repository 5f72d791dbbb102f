#include "platform/TerminationSignals.h"

#include <QtTest>
#include <csignal>

// The signals that end the program without asking reach the handler on the UI thread, so the
// timetable can be saved first.
class TestTerminationSignals final : public QObject {
    Q_OBJECT

private slots:
    void signalReachesTheHandler_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT (Ctrl+C)") << SIGINT;
    }
    void signalReachesTheHandler() {
        QFETCH(int, signal);
        QObject context;
        int calls = 0;
        onTerminationSignal(&context, [&calls] { ++calls; });
        QCOMPARE(std::raise(signal), 0);
        QTRY_COMPARE(calls, 1);
    }
};

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
