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

    // The start's handler gives way to the window's: a signal reaches only the later one, also
    // one that came before the later one was there.
    void aLaterHandlerTakesOver_data() {
        QTest::addColumn<bool>("signalFirst");
        QTest::newRow("signal after the change") << false;
        QTest::newRow("signal before the change") << true;
    }
    void aLaterHandlerTakesOver() {
        QFETCH(bool, signalFirst);
        QObject start;
        QObject window;
        int early = 0;
        int late = 0;
        onTerminationSignal(&start, [&early] { ++early; });
        if (signalFirst)
            QCOMPARE(std::raise(SIGTERM), 0);
        onTerminationSignal(&window, [&late] { ++late; });
        if (!signalFirst)
            QCOMPARE(std::raise(SIGTERM), 0);
        QTRY_COMPARE(late, 1);
        QTest::qWait(50);
        QCOMPARE(early, 0);
        QCOMPARE(late, 1);
    }
};

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
