/*
 * Plays close requests through CloseSequence and QuitQuestion with every answer scripted in
 * advance. ScriptedClose hands the sequence four steps: the quit question, the save, the question
 * whether to end without saving, and the ending. Each step records its name, and ErrorBox is
 * routed into a list so boxes can be counted. Each table row fixes whether anyone can answer, what
 * they answer and whether the save throws. The row then compares the decision and the recorded
 * order of steps. A separate test calls a QuitQuestion from inside its own question, like a second
 * request arriving while the first is still open.
 */
#include "app/CloseSequence.h"
#include "platform/ErrorBox.h"
#include "platform/IniFile.h"

#include <QStringList>
#include <QtTest>
#include <optional>
#include <utility>

// Registered so both enums can serve as QTest data columns.
Q_DECLARE_METATYPE(QuitAnswer)
Q_DECLARE_METATYPE(CloseDecision)

namespace {
// One close request played through the sequence with every step answered in advance; the steps
// that ran are written down in their order.
struct ScriptedClose {
    QuitAnswer quitAnswer = QuitAnswer::Yes;
    bool saveFails = false;
    QString saveNote;
    bool endWithoutSaving = false;

    QStringList steps;
    QStringList boxes;

    // The presenter is replaced before the sequence runs and cleared afterwards, so boxes raised
    // by the sequence land in boxes and not on the screen.
    CloseDecision run(bool interactive) {
        ErrorBox::setPresenter([this](const QString&, const QString& text) { boxes.append(text); });
        // The first callback answers the question and the second shows the window. The rows expect
        // "show" right after "question", whatever the answer.
        QuitQuestion question(
            [this] {
                steps.append(QStringLiteral("question"));
                return quitAnswer;
            },
            [this] { steps.append(QStringLiteral("show")); });
        CloseSequence sequence({
            [&question] { return question.allowsClose(); },
            [this] {
                steps.append(QStringLiteral("save"));
                // A failing save throws an EIniFileException. The rows expect its message, with a
                // full stop added, as a box only when the close is interactive.
                if (saveFails)
                    throw EIniFileException(QStringLiteral("Unable to write to /x/kvaltor.ini"));
                // The rows expect a non-empty note to be shown as a box after a successful
                // interactive save, and not as a box otherwise.
                return saveNote;
            },
            [this] {
                // Reached only after a failed save; true ends the program without saving.
                steps.append(QStringLiteral("without saving?"));
                return endWithoutSaving;
            },
            [this] { steps.append(QStringLiteral("end")); },
        });
        const CloseDecision decision = sequence.run(interactive);
        ErrorBox::setPresenter({});
        return decision;
    }
};
} // namespace

// The close sequence's decisions, without a window: the steps are handed in and answered here.
class TestCloseSequence final : public QObject {
    Q_OBJECT

private slots:
    void decisions_data() {
        QTest::addColumn<bool>("interactive");
        QTest::addColumn<QuitAnswer>("quitAnswer");
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<bool>("endWithoutSaving");
        QTest::addColumn<CloseDecision>("decision");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("errorBoxes");

        // Short names keep each row on one line.
        const auto Yes = QuitAnswer::Yes, No = QuitAnswer::No, Cancel = QuitAnswer::Cancel;
        const auto Keep = CloseDecision::KeepRunning, Saved = CloseDecision::EndSaved,
                   Unsaved = CloseDecision::EndUnsaved;
        QTest::newRow("Igen, saved")
            << true << Yes << false << false << Saved << "question show save end" << 0;
        QTest::newRow("Nem: nothing saved, the window shown")
            << true << No << false << false << Keep << "question show" << 0;
        // Cancel, the question closed by its frame, is treated like Yes: the save runs and the
        // program ends.
        QTest::newRow("question closed by its frame goes on")
            << true << Cancel << false << false << Saved << "question show save end" << 0;
        QTest::newRow("save fails, Igen to ending without it")
            << true << Yes << true << true << Unsaved << "question show save without saving? end"
            << 1;
        // After a failed save, Nem keeps the program running, and the box about the failure has
        // still been shown.
        QTest::newRow("save fails, Nem keeps running")
            << true << Yes << true << false << Keep << "question show save without saving?" << 1;
        // Without interaction the quit question is skipped even though its scripted answer is No.
        // After a failed save, no question and no box follow, and the program ends unsaved.
        QTest::newRow("session end without interaction, saved")
            << false << No << false << false << Saved << "save end" << 0;
        QTest::newRow("session end without interaction, save fails: ends all the same")
            << false << No << true << false << Unsaved << "save end" << 0;
    }
    void decisions() {
        QFETCH(bool, interactive);
        QFETCH(QuitAnswer, quitAnswer);
        QFETCH(bool, saveFails);
        QFETCH(bool, endWithoutSaving);
        QFETCH(CloseDecision, decision);
        QFETCH(QString, steps);
        QFETCH(int, errorBoxes);
        ScriptedClose close;
        close.quitAnswer = quitAnswer;
        close.saveFails = saveFails;
        close.endWithoutSaving = endWithoutSaving;
        QCOMPARE(close.run(interactive), decision);
        // Steps are compared as one space-joined string, such as "question show save end".
        QCOMPARE(close.steps.join(u' '), steps);
        // Unattended, the reason goes to the log: no box waits for an answer nobody gives.
        QCOMPARE(close.boxes.size(), errorBoxes);
        if (errorBoxes == 1)
            QCOMPARE(close.boxes[0], QStringLiteral("Unable to write to /x/kvaltor.ini."));
    }

    // Edits made elsewhere that the save overwrote: told once the save is through, before the end.
    void aSavesNoteIsToldToTheUserOnly_data() {
        QTest::addColumn<bool>("interactive");
        QTest::addColumn<int>("boxes");
        QTest::newRow("the user asked") << true << 1;
        QTest::newRow("nobody can answer") << false << 0;
    }
    void aSavesNoteIsToldToTheUserOnly() {
        QFETCH(bool, interactive);
        QFETCH(int, boxes);
        ScriptedClose close;
        close.saveNote = QStringLiteral("overwritten");
        QCOMPARE(close.run(interactive), CloseDecision::EndSaved);
        QCOMPARE(close.boxes.size(), boxes);
        if (boxes == 1)
            QCOMPARE(close.boxes[0], QStringLiteral("overwritten"));
    }

    // A second request while the question is open (from the tray, say) waits for that answer:
    // refused at once, and the window is shown once, for the first.
    void aSecondRequestWhileTheQuestionIsOpenIsRefused() {
        QStringList steps;
        std::optional<bool> second;
        QuitQuestion* open = nullptr;
        QuitQuestion question(
            [&] {
                steps.append(QStringLiteral("question"));
                if (open != nullptr)
                    second = std::exchange(open, nullptr)->allowsClose();
                return QuitAnswer::Yes;
            },
            [&] { steps.append(QStringLiteral("show")); });
        open = &question;
        QVERIFY(question.allowsClose());
        QCOMPARE(second, std::optional<bool>(false));
        QCOMPARE(steps.join(u' '), QStringLiteral("question show"));
        // Once answered, the next request asks again.
        QVERIFY(question.allowsClose());
        QCOMPARE(steps.join(u' '), QStringLiteral("question show question show"));
    }
};

QTEST_GUILESS_MAIN(TestCloseSequence)
#include "tst_closesequence.moc"
