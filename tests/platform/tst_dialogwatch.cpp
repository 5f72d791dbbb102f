/*
 * Checks DialogWatch: jobs given to onShow and onHide run only when a QDialog is shown or hidden,
 * and never for a plain widget. Jobs run in reverse order of registration. Each job stops running
 * once the QObject given as its owner is destroyed.
 */
#include "platform/DialogWatch.h"

#include <QDialog>
#include <QStringList>
#include <QTest>

#include <memory>

class TestDialogWatch final : public QObject {
    Q_OBJECT

private slots:
    // Each layer's jobs see every dialog; the one given last runs first, as an event filter
    // installed last would; a job goes with its owner.
    void jobsRunLastGivenFirstForAsLongAsTheirOwnersLive() {
        QStringList ran;
        QObject first;
        auto second = std::make_unique<QObject>();
        DialogWatch::onShow(&first, [&](QDialog&) { ran << "first"; });
        DialogWatch::onShow(second.get(), [&](QDialog&) { ran << "second"; });

        QDialog dialog;
        dialog.show();
        QCOMPARE(ran, QStringList({"second", "first"}));
        dialog.hide();

        ran.clear();
        // Destroying the second owner must drop its job, so the next show runs only the first job.
        second.reset();
        dialog.show();
        QCOMPARE(ran, QStringList({"first"}));
        dialog.hide();
    }

    void onlyDialogsShowingAndHiding() {
        QObject owner;
        int shown = 0, hidden = 0;
        DialogWatch::onShow(&owner, [&](QDialog&) { ++shown; });
        DialogWatch::onHide(&owner, [&](QDialog&) { ++hidden; });

        // A plain QWidget window must trigger neither job; only QDialog instances count.
        QWidget window;
        window.show();
        window.hide();
        QCOMPARE(shown, 0);
        QCOMPARE(hidden, 0);

        QDialog dialog;
        dialog.show();
        QCOMPARE(shown, 1);
        QCOMPARE(hidden, 0);
        dialog.hide();
        QCOMPARE(hidden, 1);
    }
};

QTEST_MAIN(TestDialogWatch)
#include "tst_dialogwatch.moc"
