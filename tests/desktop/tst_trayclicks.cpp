#include "desktop/TrayClicks.h"

#include <QtTest>

using Reason = QSystemTrayIcon::ActivationReason;
using Action = TrayClicks::Action;
Q_DECLARE_METATYPE(QList<Reason>)
Q_DECLARE_METATYPE(QList<Action>)

class TestTrayClicks final : public QObject {
    Q_OBJECT

    static constexpr int interval = 400;

private slots:
    void activationsBecomeActions_data() {
        QTest::addColumn<QList<Reason>>("reasons");
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<QList<Action>>("expected");
        const Reason T = QSystemTrayIcon::Trigger, D = QSystemTrayIcon::DoubleClick,
                     C = QSystemTrayIcon::Context, M = QSystemTrayIcon::MiddleClick;
        const Action none = Action::None, show = Action::ShowWindow, menu = Action::OpenMenu;
        // An XEmbed tray reports the double-click's first press as a Trigger.
        QTest::newRow("double-click") << QList{T, D} << QList<qint64>{0, 150} << QList{none, show};
        QTest::newRow("single click") << QList{T} << QList<qint64>{0} << QList{none};
        QTest::newRow("right press") << QList{C} << QList<qint64>{0} << QList{menu};
        QTest::newRow("middle button") << QList{M} << QList<qint64>{0} << QList{none};
        QTest::newRow("two triggers in time")
            << QList{T, T} << QList<qint64>{0, interval} << QList{none, show};
        QTest::newRow("two triggers too far apart")
            << QList{T, T} << QList<qint64>{0, interval + 1} << QList{none, none};
        QTest::newRow("a third trigger starts over")
            << QList{T, T, T} << QList<qint64>{0, 100, 200} << QList{none, show, none};
        QTest::newRow("click after a double-click")
            << QList{T, D, T} << QList<qint64>{0, 100, 200} << QList{none, show, none};
        QTest::newRow("slow clicks pair with the later one")
            << QList{T, T, T} << QList<qint64>{0, 1000, 1200} << QList{none, none, show};
        QTest::newRow("menu between two clicks")
            << QList{T, C, T} << QList<qint64>{0, 50, 100} << QList{none, menu, none};
    }
    void activationsBecomeActions() {
        QFETCH(QList<Reason>, reasons);
        QFETCH(QList<qint64>, times);
        QFETCH(QList<Action>, expected);
        TrayClicks clicks(interval);
        QList<Action> got;
        for (qsizetype i = 0; i < reasons.size(); ++i)
            got << clicks.feed(reasons[i], times[i]);
        QCOMPARE(got, expected);
    }
};

QTEST_GUILESS_MAIN(TestTrayClicks)
#include "tst_trayclicks.moc"
