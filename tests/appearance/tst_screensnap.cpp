#include "appearance/window/ScreenSnap.h"

#include <QtTest>

// Snapping a moved window onto the edges of the work area.
class TestScreenSnap final : public QObject {
    Q_OBJECT

private slots:
    void snapping_data() {
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("shadow");
        QTest::addColumn<QPoint>("moved");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 800, 600);
        const QSize window(300, 200);
        QTest::newRow("right 9 px off snaps")
            << screen << window << 0 << QPoint(491, 250) << QPoint(500, 250);
        QTest::newRow("right 10 px off stays")
            << screen << window << 0 << QPoint(490, 250) << QPoint(490, 250);
        QTest::newRow("right 9 px beyond snaps back")
            << screen << window << 0 << QPoint(509, 250) << QPoint(500, 250);
        QTest::newRow("bottom 9 px off snaps")
            << screen << window << 0 << QPoint(250, 391) << QPoint(250, 400);
        QTest::newRow("bottom 10 px off stays")
            << screen << window << 0 << QPoint(250, 390) << QPoint(250, 390);
        QTest::newRow("left 9 px off snaps")
            << screen << window << 0 << QPoint(9, 250) << QPoint(0, 250);
        QTest::newRow("left 10 px off stays")
            << screen << window << 0 << QPoint(10, 250) << QPoint(10, 250);
        QTest::newRow("left 9 px beyond snaps back")
            << screen << window << 0 << QPoint(-9, 250) << QPoint(0, 250);
        QTest::newRow("top 9 px off snaps")
            << screen << window << 0 << QPoint(250, 9) << QPoint(250, 0);
        QTest::newRow("top 10 px off stays")
            << screen << window << 0 << QPoint(250, 10) << QPoint(250, 10);
        QTest::newRow("bottom left corner")
            << screen << window << 0 << QPoint(5, 395) << QPoint(0, 400);
        QTest::newRow("top right corner")
            << screen << window << 0 << QPoint(497, -3) << QPoint(500, 0);
        QTest::newRow("left wins over right")
            << screen << QSize(795, 200) << 0 << QPoint(3, 250) << QPoint(0, 250);
        QTest::newRow("top wins over bottom")
            << screen << QSize(300, 595) << 0 << QPoint(250, 3) << QPoint(250, 0);
        QTest::newRow("shadow: left 9 px off its outer edge snaps")
            << screen << window << 8 << QPoint(17, 250) << QPoint(8, 250);
        QTest::newRow("shadow: left 10 px off its outer edge stays")
            << screen << window << 8 << QPoint(18, 250) << QPoint(18, 250);
        QTest::newRow("shadow: the window itself 9 px off does not count")
            << screen << window << 8 << QPoint(9, 250) << QPoint(8, 250);
        QTest::newRow("shadow: right and bottom")
            << screen << window << 8 << QPoint(483, 383) << QPoint(492, 392);
        QTest::newRow("shadow: top 10 px off stays")
            << screen << window << 8 << QPoint(250, 18) << QPoint(250, 18);
        const QRect second(800, 30, 1024, 738); // right of the first, a panel along its top
        QTest::newRow("second screen: left")
            << second << window << 0 << QPoint(809, 300) << QPoint(800, 300);
        QTest::newRow("second screen: top below its panel")
            << second << window << 0 << QPoint(1000, 39) << QPoint(1000, 30);
        QTest::newRow("second screen: top 10 px off stays")
            << second << window << 0 << QPoint(1000, 40) << QPoint(1000, 40);
        QTest::newRow("second screen: bottom right corner")
            << second << window << 0 << QPoint(1515, 559) << QPoint(1524, 568);
        QTest::newRow("second screen: the first screen's edge means nothing")
            << second << window << 0 << QPoint(5, 300) << QPoint(5, 300);
    }
    void snapping() {
        QFETCH(QRect, workArea);
        QFETCH(QSize, size);
        QFETCH(int, shadow);
        QFETCH(QPoint, moved);
        QFETCH(QPoint, expected);
        QCOMPARE(snapToWorkArea(moved, size, workArea, shadow), expected);
    }
};

QTEST_APPLESS_MAIN(TestScreenSnap)
#include "tst_screensnap.moc"
