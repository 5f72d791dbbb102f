#include "Resources.h"
#include "app/TForm1.h"
#include "appearance/TsEdit.h"
#include "appearance/TsPanel.h"
#include "appearance/TsSkinManager.h"
#include "appearance/TsSkinProvider.h"
#include "platform/FilePaths.h"
#include "support/ScriptedQuitAnswer.h"

#include <QFile>
#include <QtTest>

// The skinned frame around the main window: what each point of it is, and dragging.
class TestWindowFrame final : public QObject {
    Q_OBJECT

    static QPoint inClient(const TForm1& form, const QPoint& clientPoint) {
        return form.clientArea()->mapTo(&form, clientPoint);
    }

private slots:
    void initTestCase() {
        initKvaltorResources();
        QFile::remove(timetableFilePath());
    }

    void hitTest_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("expected");
        QTest::newRow("strip above the columns") << "client:300,3" << int(HTCAPTION);
        QTest::newRow("strip below the columns") << "client:300,224" << int(HTCAPTION);
        QTest::newRow("gap between two columns") << "client:140,100" << int(HTCAPTION);
        QTest::newRow("title bar") << "title:center" << int(HTCAPTION);
        QTest::newRow("close button") << "close" << int(HTCLOSE);
        QTest::newRow("icon") << "icon" << int(HTSYSMENU);
        QTest::newRow("left edge") << "form:0,150" << int(HTLEFT);
        QTest::newRow("bottom right corner") << "form:-1,-1" << int(HTBOTTOMRIGHT);
        QTest::newRow("outside") << "form:-5000,5" << int(HTNOWHERE);
    }
    void hitTest() {
        QFETCH(QString, where);
        QFETCH(int, expected);
        TForm1 form;
        const TsSkinProvider& frame = *form.Prov;
        QPoint point;
        if (where.startsWith("client:")) {
            const QStringList xy = where.mid(7).split(',');
            point = inClient(form, QPoint(xy[0].toInt(), xy[1].toInt()));
        } else if (where == "title:center") {
            point = frame.titleRect().center();
        } else if (where == "close") {
            point = frame.closeButtonRect().center();
        } else if (where == "icon") {
            point = frame.iconRect().center();
        } else {
            const QStringList xy = where.mid(5).split(',');
            const int x = xy[0].toInt(), y = xy[1].toInt();
            point = QPoint(x < 0 && x > -100 ? form.width() + x : x, y < 0 ? form.height() + y : y);
        }
        QCOMPARE(frame.hitTest(point), expected);
    }

    void clientAreaSitsInsideTheFrameInEverySkin_data() {
        QTest::addColumn<QString>("skin");
        QTest::newRow("Alu") << "Alu";
        QTest::newRow("Fa") << "Fa";
        QTest::newRow("KékÜveg") << "KékÜveg";
    }
    void clientAreaSitsInsideTheFrameInEverySkin() {
        QFETCH(QString, skin);
        TForm1 form;
        form.sSkinManager1->setSkinName(skin);
        const int border = form.Prov->borderWidth();
        QCOMPARE(form.clientArea()->geometry(),
                 QRect(border, border + form.Prov->titleHeight(), 713, 226));
        QCOMPARE(form.size(), QSize(713 + 2 * border, 226 + form.Prov->titleHeight() + 2 * border));
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }

    void dragMovesTheWindowByBareBackgroundOnly() {
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QPoint start = form.pos();
        // A press on the strip above the columns drags the window.
        QWidget* client = form.clientArea();
        QTest::mousePress(client, Qt::LeftButton, {}, QPoint(300, 3));
        QMouseEvent move(QEvent::MouseMove, QPointF(340, 23), client->mapToGlobal(QPointF(340, 23)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(client, &move);
        QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(340, 23));
        QCOMPARE(form.pos(), start + QPoint(40, 20));

        // A press on a day column between its cells does not.
        const QPoint moved = form.pos();
        QTest::mousePress(form.KPanel, Qt::LeftButton, {}, QPoint(3, 100));
        QMouseEvent panelMove(QEvent::MouseMove, QPointF(40, 130),
                              form.KPanel->mapToGlobal(QPointF(40, 130)), Qt::NoButton,
                              Qt::LeftButton, {});
        QApplication::sendEvent(form.KPanel, &panelMove);
        QTest::mouseRelease(form.KPanel, Qt::LeftButton, {}, QPoint(40, 130));
        QCOMPARE(form.pos(), moved);
    }

    void closeButtonAndIconRunTheCloseSequence() {
        ScriptedQuitAnswer quit(QuitAnswer::No);
        TForm1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(&form, Qt::LeftButton, {}, form.Prov->closeButtonRect().center());
        QCOMPARE(quit.asked, 1);
        QTest::mouseDClick(&form, Qt::LeftButton, {}, form.Prov->iconRect().center());
        QCOMPARE(quit.asked, 2);
        // Pressing the close button and leaving it before the release closes nothing.
        QTest::mousePress(&form, Qt::LeftButton, {}, form.Prov->closeButtonRect().center());
        QTest::mouseRelease(&form, Qt::LeftButton, {}, form.Prov->titleRect().center());
        QCOMPARE(quit.asked, 2);
    }
};

QTEST_MAIN(TestWindowFrame)
#include "tst_windowframe.moc"
