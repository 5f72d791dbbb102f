/*
 * Table-driven test of snapToWorkArea, which takes a window's proposed top-left point, its size
 * and a work area, and returns the point after snapping to that area's edges. The rows pin the
 * threshold on each side. An edge 9 px from the work area's edge, inside or beyond it, snaps,
 * while one 10 px away stays put. Further rows cover two edges snapping at once, which edge wins
 * when both are in reach, and a work area that does not start at the origin.
 */
#include "appearance/window/ScreenSnap.h"

#include <QtTest>

// Snapping a moved window onto the edges of the work area.
class TestScreenSnap final : public QObject {
    Q_OBJECT

private slots:
    void snapping_data() {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("moved");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 800, 600);
        const QSize window(300, 200);
        // The 300 px window on the 800 px area touches the right edge at x = 500; x = 491 leaves
        // its right edge 9 px short.
        QTest::newRow("right 9 px off snaps")
            << screen << window << QPoint(491, 250) << QPoint(500, 250);
        QTest::newRow("right 10 px off stays")
            << screen << window << QPoint(490, 250) << QPoint(490, 250);
        QTest::newRow("right 9 px beyond snaps back")
            << screen << window << QPoint(509, 250) << QPoint(500, 250);
        QTest::newRow("bottom 9 px off snaps")
            << screen << window << QPoint(250, 391) << QPoint(250, 400);
        QTest::newRow("bottom 10 px off stays")
            << screen << window << QPoint(250, 390) << QPoint(250, 390);
        QTest::newRow("left 9 px off snaps")
            << screen << window << QPoint(9, 250) << QPoint(0, 250);
        QTest::newRow("left 10 px off stays")
            << screen << window << QPoint(10, 250) << QPoint(10, 250);
        QTest::newRow("left 9 px beyond snaps back")
            << screen << window << QPoint(-9, 250) << QPoint(0, 250);
        QTest::newRow("top 9 px off snaps") << screen << window << QPoint(250, 9) << QPoint(250, 0);
        QTest::newRow("top 10 px off stays")
            << screen << window << QPoint(250, 10) << QPoint(250, 10);
        QTest::newRow("bottom left corner") << screen << window << QPoint(5, 395) << QPoint(0, 400);
        QTest::newRow("top right corner") << screen << window << QPoint(497, -3) << QPoint(500, 0);
        // A 795 px window leaves 5 px to spare: at x = 3 it is 3 px from the left and 800 - 798 =
        // 2 px from the right, and still snaps left.
        QTest::newRow("left wins over right")
            << screen << QSize(795, 200) << QPoint(3, 250) << QPoint(0, 250);
        // The same on the vertical: 3 + 595 = 598 leaves 2 px below, yet the top edge wins.
        QTest::newRow("top wins over bottom")
            << screen << QSize(300, 595) << QPoint(250, 3) << QPoint(250, 0);
        // This area's right edge is 800 + 1024 = 1824 and its bottom is 30 + 738 = 768.
        const QRect second(800, 30, 1024, 738); // right of the first, a panel along its top
        QTest::newRow("second screen: left")
            << second << window << QPoint(809, 300) << QPoint(800, 300);
        QTest::newRow("second screen: top below its panel")
            << second << window << QPoint(1000, 39) << QPoint(1000, 30);
        QTest::newRow("second screen: top 10 px off stays")
            << second << window << QPoint(1000, 40) << QPoint(1000, 40);
        // 1824 - 300 = 1524 and 768 - 200 = 568; 1515 and 559 are 9 px short of each.
        QTest::newRow("second screen: bottom right corner")
            << second << window << QPoint(1515, 559) << QPoint(1524, 568);
        // x = 5 is near the first area's left edge but 795 px from this one's, so nothing snaps.
        QTest::newRow("second screen: the first screen's edge means nothing")
            << second << window << QPoint(5, 300) << QPoint(5, 300);
    }
    void snapping() {
        QFETCH(QRect, workArea);
        QFETCH(QSize, size);
        QFETCH(QPoint, moved);
        QFETCH(QPoint, expected);
        QCOMPARE(snapToWorkArea(moved, size, workArea), expected);
    }
};

// QTEST_APPLESS_MAIN creates no application object; the function under test needs only geometry
// values.
QTEST_APPLESS_MAIN(TestScreenSnap)
#include "tst_screensnap.moc"
