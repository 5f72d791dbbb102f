#include "desktop/FirstPaint.h"
#include "support/ReplacedSeam.h"
#include "support/UnderWine.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <QtTest>

// What waits for the first frame runs once, after the frame; for a window that never paints
// (one the window manager keeps from the screen) it runs all the same, a second later. Only the
// test of that second waits it; the others shorten the fallback.
class TestFirstPaint final : public QObject {
    Q_OBJECT

private slots:
    void runsOnceAfterTheFirstFrame() {
        // Under Wine the first frame itself may take most of the real second.
        const int fallbackMs = runningUnderWine() ? 1000 : 400;
        const ReplacedSeam fallback(&setFirstPaintFallback, [fallbackMs] { return fallbackMs; });
        QWidget window;
        window.resize(120, 80);
        int runs = 0;
        bool paintedBefore = false;
        int paints = 0;
        struct PaintCount final : QObject {
            int* count;
            explicit PaintCount(int* c) : count(c) {}
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint)
                    ++*count;
                return false;
            }
        } counter(&paints);
        window.installEventFilter(&counter);
        // The system's window made first: under Wine on a loaded machine that alone can take
        // longer than the fallback, and the frame is what this asks about.
        window.winId();
        afterFirstPaint(&window, [&] {
            ++runs;
            paintedBefore = paints > 0;
        });
        window.show();
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintedBefore);
        window.update();
        QTest::qWait(fallbackMs + 300); // past the fallback: still once
        QCOMPARE(runs, 1);
    }

    void aWindowThatNeverPaintsGetsItASecondLater() {
        QWidget window; // never shown
        int runs = 0;
        QElapsedTimer clock;
        clock.start();
        afterFirstPaint(&window, [&runs] { ++runs; });
        QTest::qWait(500);
        QCOMPARE(runs, 0);
        QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 3000);
        QVERIFY(clock.elapsed() >= 900);
    }

    void nothingRunsForAWindowThatWentFirst() {
        const ReplacedSeam fallback(&setFirstPaintFallback, [] { return 100; });
        int runs = 0;
        {
            QWidget window;
            afterFirstPaint(&window, [&runs] { ++runs; });
        }
        QTest::qWait(300); // past the fallback
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(TestFirstPaint)
#include "tst_firstpaint.moc"
