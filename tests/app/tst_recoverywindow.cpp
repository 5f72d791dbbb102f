#include "app/RecoveryFile.h"
#include "app/TForm1.h"
#include "appearance/style/TsEdit.h"
#include "platform/FilePaths.h"
#include "support/AppFixture.h"
#include "support/ScriptedQuitAnswer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
const QString restoredNote =
    u"Az előző futás váratlanul ért véget; a be nem mentett szövegeket visszaállítottam."_s;
} // namespace

// The window keeps what the user types in a recovery file, takes it back after a run that ended
// without its save, and a quit keeps what another program wrote meanwhile.
class TestRecoveryWindow final : public QObject {
    Q_OBJECT

    AppFixture m_app;

    // A run that typed into Monday 1 and Friday 8 and ended before its save.
    void runEndedUnsaved() {
        TForm1 form;
        form.keepUnsavedEdits();
        form.ReadOnlyOffClick(nullptr);
        form.H1->setText(u"Fizika"_s);
        form.P8->setText(u"Ének és zene"_s);
        form.ReadOnlyOnClick(nullptr); // the write protection back on writes at once
        QVERIFY(QFile::exists(m_app.recoveryPath()));
    }
    // Runs the close sequence, the quit answered yes, inside a real event loop.
    static bool quit(TForm1& form) {
        ScriptedQuitAnswer yes(QuitAnswer::Yes);
        return AppFixture::closeEndsProgram(form);
    }

private slots:
    void init() { m_app.freshStart(); }

    // Both texts come back, the user is told once, the quit saves them and the recovery goes.
    void textsComeBackAfterAnUnsavedEnd() {
        m_app.writeFile("[Hetfo]\r\nH1=Matek\r\n");
        runEndedUnsaved();
        QVERIFY(m_app.errorBoxes->boxes.empty());

        TForm1 form;
        form.keepUnsavedEdits();
        QCOMPARE(form.H1->text(), u"Fizika"_s);
        QCOMPARE(form.P8->text(), u"Ének és zene"_s);
        QTRY_COMPARE(m_app.errorBoxes->texts(), QStringList{restoredNote});
        QCOMPARE(m_app.readFile(),
                 QByteArray("[Hetfo]\r\nH1=Matek\r\n")); // written at the quit only
        QVERIFY(quit(form));
        QVERIFY(m_app.readFile().contains("H1=Fizika\r\n"));
        QVERIFY(m_app.readFile().contains("P8=\xc9nek \xe9s zene\r\n"));
        QVERIFY(!QFile::exists(m_app.recoveryPath()));
        QCOMPARE(m_app.errorBoxes->texts(), QStringList{restoredNote});
    }

    // A recovery that does not belong to the file as it is now is left alone, with no box.
    void foreignRecoveryIgnored_data() {
        QTest::addColumn<QByteArray>("fileNow");
        QTest::addColumn<QByteArray>("recoveryNow");
        QTest::newRow("damaged") << QByteArray() << QByteArray("kvaltor-recovery 9\nnonsense\n");
        QTest::newRow("empty") << QByteArray() << QByteArray("");
    }
    void foreignRecoveryIgnored() {
        QFETCH(QByteArray, fileNow);
        QFETCH(QByteArray, recoveryNow);
        m_app.writeFile("[Hetfo]\r\nH1=Matek\r\n");
        runEndedUnsaved();
        if (!fileNow.isEmpty())
            m_app.writeFile(fileNow);
        if (!recoveryNow.isNull()) {
            QFile recovery(m_app.recoveryPath());
            QVERIFY(recovery.open(QIODevice::WriteOnly | QIODevice::Truncate));
            recovery.write(recoveryNow);
        }
        TForm1 form;
        form.keepUnsavedEdits();
        QCOMPARE(form.P8->text(), QString());
        QTest::qWait(50);
        QVERIFY(m_app.errorBoxes->boxes.empty());
    }

    // The timetable file changed since the run that left the recovery (a sync tool, a hand edit):
    // its texts are not put onto cells they were never meant for, nor lost: moved aside under a
    // name with its date, named in the start-up box with what they hold, and never overwritten by
    // the next edits or removed by the save.
    void changedFileSetsTheRecoveryAside() {
        m_app.writeFile("[Hetfo]\r\nH1=Matek\r\n");
        runEndedUnsaved();
        const QByteArray kept = [this] {
            QFile file(m_app.recoveryPath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        m_app.writeFile("[Hetfo]\r\nH1=Rajz\r\n");
        TForm1 form;
        form.keepUnsavedEdits();
        QCOMPARE(form.H1->text(), u"Rajz"_s);
        const QDir folder = QFileInfo(m_app.recoveryPath()).dir();
        const QStringList aside = folder.entryList(
            {QFileInfo(m_app.recoveryPath()).completeBaseName() + u".*.recovery"_s});
        QCOMPARE(aside.size(), 1);
        const QString asidePath = folder.filePath(aside[0]);
        QVERIFY2(aside[0].contains(QFileInfo(asidePath).lastModified().toString(u"yyyy-MM-dd"_s)),
                 qPrintable(aside[0]));
        QTRY_COMPARE(m_app.errorBoxes->boxes.size(), std::size_t(1));
        const QString note = m_app.errorBoxes->texts().first();
        QVERIFY2(note.contains(QDir::toNativeSeparators(asidePath)), qPrintable(note));
        QVERIFY2(note.contains(u"2 szöveg"_s) && note.contains(u"„Fizika”"_s), qPrintable(note));

        form.ReadOnlyOffClick(nullptr);
        form.H2->setText(u"Tesi"_s);
        form.ReadOnlyOnClick(nullptr);
        QVERIFY(quit(form));
        QFile asideFile(asidePath);
        QVERIFY(asideFile.open(QIODevice::ReadOnly));
        QCOMPARE(asideFile.readAll(), kept);
    }

    // A chosen end without the save (the save failed, "Kilépsz mentés nélkül?" answered yes):
    // the texts are not to come back, so the recovery file goes.
    void chosenEndWithoutTheSaveLeavesNoRecovery() {
        m_app.writeFile("[Hetfo]\r\nH1=Matek\r\n");
        {
            TForm1 form;
            form.keepUnsavedEdits();
            form.ReadOnlyOffClick(nullptr);
            form.H1->setText(u"Fizika"_s);
            // A text no line of the file can hold: every save fails.
            form.H2->setText(u"Ma"_s + QChar(0) + u"tek"_s);
            form.ReadOnlyOnClick(nullptr);
            QVERIFY(QFile::exists(m_app.recoveryPath()));
            ScriptedQuitAnswer quit(QuitAnswer::Yes, true);
            QVERIFY(AppFixture::closeEndsProgram(form));
            QCOMPARE(quit.askedWithoutSaving, 1);
        }
        QVERIFY(!QFile::exists(m_app.recoveryPath()));
        TForm1 form;
        form.keepUnsavedEdits();
        QCOMPARE(form.H1->text(), u"Matek"_s);
    }

    // What another program wrote while the window was open stays where the user typed nothing;
    // where both wrote, the user's text wins and the quit says so once.
    void anotherWritersEditsKept() {
        m_app.writeFile("[Hetfo]\r\nH1=Matek\r\nH2=Tesi\r\n");
        TForm1 form;
        form.keepUnsavedEdits();
        form.ReadOnlyOffClick(nullptr);
        form.H2->setText(u"Rajz"_s);
        m_app.writeFile("[Hetfo]\r\nH1=Fizika\r\nH2=Kémia\r\n");
        QVERIFY(quit(form));
        QVERIFY(m_app.readFile().startsWith("[Hetfo]\r\nH1=Fizika\r\nH2=Rajz\r\n"));
        QCOMPARE(m_app.errorBoxes->boxes.size(), size_t(1));
        QVERIFY(m_app.errorBoxes->texts().first().contains(u"[Hetfo] H2"_s));
        QVERIFY(!m_app.errorBoxes->texts().first().contains(u"H1"_s));
    }
};

QTEST_MAIN(TestRecoveryWindow)
#include "tst_recoverywindow.moc"
