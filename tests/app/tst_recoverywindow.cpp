#include "Resources.h"
#include "app/RecoveryFile.h"
#include "app/TForm1.h"
#include "appearance/style/TsEdit.h"
#include "platform/FilePaths.h"
#include "support/ErrorBoxRecorder.h"
#include "support/ScriptedQuitAnswer.h"

#include <QDir>
#include <QFile>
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

    QTemporaryDir m_state;
    QString m_path;
    ErrorBoxRecorder m_boxes;

    void writeFile(const QByteArray& bytes) {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray readFile() const {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QString recoveryPath() const {
        return RecoveryFile::pathFor(canonicalFilePath(timetableFileLocation().writeTo));
    }
    // A run that typed into Monday 1 and Friday 8 and ended before its save.
    void runEndedUnsaved() {
        TForm1 form;
        form.keepUnsavedEdits();
        form.ReadOnlyOffClick(nullptr);
        form.H1->setText(u"Fizika"_s);
        form.P8->setText(u"Ének és zene"_s);
        form.ReadOnlyOnClick(nullptr); // the write protection back on writes at once
        QVERIFY(QFile::exists(recoveryPath()));
    }
    // Runs the close sequence, the quit answered yes, inside a real event loop.
    bool quit(TForm1& form) {
        ScriptedQuitAnswer yes(QuitAnswer::Yes);
        QTimer::singleShot(0, &form, [&form] { form.requestClose(); });
        QTimer timeout;
        timeout.setSingleShot(true);
        connect(&timeout, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        timeout.start(2000);
        return QCoreApplication::exec() == 0;
    }

private slots:
    void initTestCase() {
        initKvaltorResources();
        QVERIFY(m_state.isValid());
        // The user's state folder, on Linux and on Windows: never the developer's own.
        qputenv("XDG_STATE_HOME", QDir::toNativeSeparators(m_state.path()).toLocal8Bit());
        qputenv("LOCALAPPDATA", QDir::toNativeSeparators(m_state.path()).toLocal8Bit());
        m_path = timetableFilePath();
    }
    void init() {
        m_boxes.boxes.clear();
        QFile::remove(m_path);
        QFile::remove(recoveryPath());
    }
    void cleanupTestCase() {
        QFile::remove(m_path);
        QFile::remove(recoveryPath());
    }

    // Both texts come back, the user is told once, the quit saves them and the recovery goes.
    void textsComeBackAfterAnUnsavedEnd() {
        writeFile("[Hetfo]\r\nH1=Matek\r\n");
        runEndedUnsaved();
        QVERIFY(m_boxes.boxes.empty());

        TForm1 form;
        form.keepUnsavedEdits();
        QCOMPARE(form.H1->text(), u"Fizika"_s);
        QCOMPARE(form.P8->text(), u"Ének és zene"_s);
        QTRY_COMPARE(m_boxes.texts(), QStringList{restoredNote});
        QCOMPARE(readFile(), QByteArray("[Hetfo]\r\nH1=Matek\r\n")); // written at the quit only
        QVERIFY(quit(form));
        QVERIFY(readFile().contains("H1=Fizika\r\n"));
        QVERIFY(readFile().contains("P8=\xc9nek \xe9s zene\r\n"));
        QVERIFY(!QFile::exists(recoveryPath()));
        QCOMPARE(m_boxes.texts(), QStringList{restoredNote});
    }

    // A recovery that does not belong to the file as it is now is left alone, with no box.
    void foreignRecoveryIgnored_data() {
        QTest::addColumn<QByteArray>("fileNow");
        QTest::addColumn<QByteArray>("recoveryNow");
        QTest::newRow("file changed since") << QByteArray("[Hetfo]\r\nH1=Rajz\r\n") << QByteArray();
        QTest::newRow("damaged") << QByteArray() << QByteArray("kvaltor-recovery 9\nnonsense\n");
        QTest::newRow("empty") << QByteArray() << QByteArray("");
    }
    void foreignRecoveryIgnored() {
        QFETCH(QByteArray, fileNow);
        QFETCH(QByteArray, recoveryNow);
        writeFile("[Hetfo]\r\nH1=Matek\r\n");
        runEndedUnsaved();
        if (!fileNow.isEmpty())
            writeFile(fileNow);
        if (!recoveryNow.isNull()) {
            QFile recovery(recoveryPath());
            QVERIFY(recovery.open(QIODevice::WriteOnly | QIODevice::Truncate));
            recovery.write(recoveryNow);
        }
        TForm1 form;
        form.keepUnsavedEdits();
        QCOMPARE(form.P8->text(), QString());
        QTest::qWait(50);
        QVERIFY(m_boxes.boxes.empty());
    }

    // What another program wrote while the window was open stays where the user typed nothing;
    // where both wrote, the user's text wins and the quit says so once.
    void anotherWritersEditsKept() {
        writeFile("[Hetfo]\r\nH1=Matek\r\nH2=Tesi\r\n");
        TForm1 form;
        form.keepUnsavedEdits();
        form.ReadOnlyOffClick(nullptr);
        form.H2->setText(u"Rajz"_s);
        writeFile("[Hetfo]\r\nH1=Fizika\r\nH2=Kémia\r\n");
        QVERIFY(quit(form));
        QVERIFY(readFile().startsWith("[Hetfo]\r\nH1=Fizika\r\nH2=Rajz\r\n"));
        QCOMPARE(m_boxes.boxes.size(), size_t(1));
        QVERIFY(m_boxes.texts().first().contains(u"[Hetfo] H2"_s));
        QVERIFY(!m_boxes.texts().first().contains(u"H1"_s));
    }
};

QTEST_MAIN(TestRecoveryWindow)
#include "tst_recoverywindow.moc"
