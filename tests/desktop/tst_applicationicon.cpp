#include "Resources.h"
#include "desktop/ApplicationIcon.h"

#include <QIcon>
#include <QPixmap>
#include <QtTest>

class TestApplicationIcon final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initKvaltorResources(); }

    // Before the first frame only the title bar's and the taskbar's sizes; the complete icon adds
    // the tray's and the large ones for task switchers and docks.
    void sizes_data() {
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QList<int>>("sides");
        QTest::newRow("first frame") << false << QList<int>{16, 32};
        QTest::newRow("complete") << true << QList<int>{16, 22, 24, 32, 48, 64, 128, 256};
    }
    void sizes() {
        QFETCH(bool, complete);
        QFETCH(QList<int>, sides);
        const QIcon icon = complete ? completeApplicationIcon() : applicationIcon();
        QList<int> found;
        for (const QSize& size : icon.availableSizes()) {
            QCOMPARE(size.width(), size.height());
            found.append(size.width());
        }
        std::sort(found.begin(), found.end());
        QCOMPARE(found, sides);
        for (int side : sides)
            QCOMPARE(icon.pixmap(QSize(side, side)).size(), QSize(side, side));
    }

    // Window, tray and the complete icon hold the same decoded images, not copies.
    void imagesAreDecodedOnce_data() {
        QTest::addColumn<int>("side");
        for (int side : {16, 32})
            QTest::addRow("%d px", side) << side;
    }
    void imagesAreDecodedOnce() {
        QFETCH(int, side);
        const QSize size(side, side);
        const qint64 first = applicationIcon().pixmap(size).cacheKey();
        QCOMPARE(applicationIcon().pixmap(size).cacheKey(), first);
        QCOMPARE(completeApplicationIcon().pixmap(size).cacheKey(), first);
    }
};

QTEST_MAIN(TestApplicationIcon)
#include "tst_applicationicon.moc"
