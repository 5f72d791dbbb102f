#include "platform/AppTitle.h"
#include "platform/ErrorBox.h"
#include "platform/text/KvaltorError.h"
#include "support/ErrorBoxRecorder.h"

#include <QtTest>
#include <stdexcept>

// An error leaving a handler reaches the box captioned with the program's title, as a sentence;
// with no one there to answer, it reaches no box at all, and the caller goes on either way.
class TestErrorBox final : public QObject {
    Q_OBJECT

    ErrorBoxRecorder m_errorBoxes;

private slots:
    void init() { m_errorBoxes.boxes.clear(); }

    void handlerErrorReachesTheBox_data() {
        QTest::addColumn<QString>("thrown");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("program's error")
            << "Unable to write to x" << true << "Unable to write to x.";
        QTest::newRow("full stop kept") << "Nem sikerült." << true << "Nem sikerült.";
        QTest::newRow("library's error") << "bad_alloc" << false << "bad_alloc.";
    }
    void handlerErrorReachesTheBox() {
        QFETCH(QString, thrown);
        QFETCH(bool, typed);
        QFETCH(QString, shown);
        const bool finished = ErrorBox::guarded([&] {
            if (typed)
                throw KvaltorError(thrown);
            throw std::runtime_error(thrown.toStdString());
        });
        QVERIFY(!finished);
        QCOMPARE(m_errorBoxes.lines(), QStringList{applicationTitle() + ": " + shown});
    }

    void finishedHandlerShowsNothing() {
        QVERIFY(ErrorBox::guarded([] {}));
        QVERIFY(m_errorBoxes.boxes.empty());
    }

    // Nobody can answer: the message goes to the log, and nothing waits for a click.
    void unattendedErrorShowsNoBox() {
        const bool finished =
            ErrorBox::guarded([] { throw KvaltorError(QStringLiteral("Unable to write to x")); },
                              ErrorBox::Interaction::Unattended);
        QVERIFY(!finished);
        ErrorBox::report(QStringLiteral("Error"), QStringLiteral("Skin"),
                         ErrorBox::Interaction::Unattended);
        QVERIFY(m_errorBoxes.boxes.empty());
    }
};

QTEST_MAIN(TestErrorBox)
#include "tst_errorbox.moc"
