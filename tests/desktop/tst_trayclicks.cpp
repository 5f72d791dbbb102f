/*
 * Feeds sequences of tray activation reasons with timestamps into a TrayClicks built with a 400
 * interval, and compares the action returned for each one. With an XEmbed-style host, two Triggers
 * pair into ShowWindow only when the second comes at most interval after the first. A DoubleClick
 * also completes the pair, a Context press opens the menu, and a finished or broken pair starts
 * over. With a StatusNotifierItem host, each Trigger shows at once.
 */
#include "desktop/TrayClicks.h"

#include <QtTest>

using Reason = QSystemTrayIcon::ActivationReason;
using Action = TrayClicks::Action;
// Declared so these list types can be QTest column types and be read back with QFETCH.
Q_DECLARE_METATYPE(QList<Reason>)
Q_DECLARE_METATYPE(QList<Action>)

class TestTrayClicks final : public QObject {
    Q_OBJECT

    static constexpr int interval = 400;

private slots:
    void activationsBecomeActions_data() {
        QTest::addColumn<bool>("statusNotifierHost");
        QTest::addColumn<QList<Reason>>("reasons");
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<QList<Action>>("expected");
        const Reason T = QSystemTrayIcon::Trigger, D = QSystemTrayIcon::DoubleClick,
                     C = QSystemTrayIcon::Context, M = QSystemTrayIcon::MiddleClick;
        const Action none = Action::None, show = Action::ShowWindow, menu = Action::OpenMenu;
        // An XEmbed tray reports the double-click's first press as a Trigger.
        QTest::newRow("double-click")
            << false << QList{T, D} << QList<qint64>{0, 150} << QList{none, show};
        QTest::newRow("single click") << false << QList{T} << QList<qint64>{0} << QList{none};
        QTest::newRow("right press") << false << QList{C} << QList<qint64>{0} << QList{menu};
        QTest::newRow("middle button") << false << QList{M} << QList<qint64>{0} << QList{none};
        // The limit is inclusive: 0 then 400 pairs, while 0 then 401, in the next row, does not.
        QTest::newRow("two triggers in time")
            << false << QList{T, T} << QList<qint64>{0, interval} << QList{none, show};
        QTest::newRow("two triggers too far apart")
            << false << QList{T, T} << QList<qint64>{0, interval + 1} << QList{none, none};
        QTest::newRow("a third trigger starts over")
            << false << QList{T, T, T} << QList<qint64>{0, 100, 200} << QList{none, show, none};
        QTest::newRow("click after a double-click")
            << false << QList{T, D, T} << QList<qint64>{0, 100, 200} << QList{none, show, none};
        // The Trigger at 1000 comes 1000 after the first, too late to pair, so it starts a new
        // pair that the one at 1200 completes.
        QTest::newRow("slow clicks pair with the later one")
            << false << QList{T, T, T} << QList<qint64>{0, 1000, 1200} << QList{none, none, show};
        // A Context press between two Triggers only 100 apart keeps them from pairing.
        QTest::newRow("menu between two clicks")
            << false << QList{T, C, T} << QList<qint64>{0, 50, 100} << QList{none, menu, none};
        // A StatusNotifierItem host sends one activation per click, and a click is how users
        // of those desktops call a window back.
        QTest::newRow("StatusNotifierItem: one click shows")
            << true << QList{T} << QList<qint64>{0} << QList{show};
        QTest::newRow("StatusNotifierItem: a double-click shows, twice")
            << true << QList{T, T} << QList<qint64>{0, 100} << QList{show, show};
        QTest::newRow("StatusNotifierItem: clicks far apart show each time")
            << true << QList{T, T} << QList<qint64>{0, 5000} << QList{show, show};
        QTest::newRow("StatusNotifierItem: menu and middle button stay")
            << true << QList{C, M} << QList<qint64>{0, 50} << QList{menu, none};
    }
    void activationsBecomeActions() {
        QFETCH(bool, statusNotifierHost);
        QFETCH(QList<Reason>, reasons);
        QFETCH(QList<qint64>, times);
        QFETCH(QList<Action>, expected);
        // A fresh object per row, so no half-made pair carries over from another row.
        TrayClicks clicks(interval);
        clicks.setSingleActivationShows(statusNotifierHost);
        QList<Action> got;
        // times[i] is the moment of reasons[i], in the same units as interval, so each row's two
        // lists must be the same length.
        for (qsizetype i = 0; i < reasons.size(); ++i)
            got << clicks.feed(reasons[i], times[i]);
        QCOMPARE(got, expected);
    }
};

// Generates main() without a GUI application.
QTEST_GUILESS_MAIN(TestTrayClicks)
#include "tst_trayclicks.moc"
