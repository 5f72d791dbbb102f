#include "app/RecoveryKeeper.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {
std::optional<Recovery> recoveryAt(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return RecoveryFile::decode(file.readAll(), nullptr);
}
} // namespace

// When the recovery file is written and removed while the program runs, and that an end by exit()
// (as Qt ends when the X connection breaks) still leaves the last texts behind.
class TestRecoveryKeeper final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    const QString m_file = u"/home/p/kvaltor.ini"_s;
    const QByteArray m_digest = RecoveryFile::digestOf("[Hetfo]\r\nH1=Matek\r\n");

    QString recoveryPath() const { return m_dir.filePath(u"state/kvaltor/x.recovery"_s); }
    Timetable asRead() const {
        Timetable timetable;
        timetable.text(Week::A, 0, 1) = u"Matek"_s;
        return timetable;
    }
    Timetable typed(const QString& monday2, const QString& friday9B) const {
        Timetable timetable = asRead();
        timetable.text(Week::A, 0, 2) = monday2;
        timetable.text(Week::B, 4, 9) = friday9B;
        return timetable;
    }

private slots:
    void cleanup() { QFile::remove(recoveryPath()); }

    // A few seconds after the last edit, not at every key; the file's folder is the user's alone.
    void writesAfterTheLastEdit() {
        RecoveryKeeper keeper(recoveryPath(), m_file, m_digest, asRead());
        QElapsedTimer clock;
        clock.start();
        keeper.edited(typed(u"F"_s, QString()));
        keeper.edited(typed(u"Fizika"_s, u"Tesi"_s));
        QTest::qWait(RecoveryKeeper::quietMs / 2);
        QVERIFY(!QFile::exists(recoveryPath()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recoveryPath()), 4 * RecoveryKeeper::quietMs);
        QVERIFY(clock.elapsed() >= RecoveryKeeper::quietMs);
        const std::optional<Recovery> written = recoveryAt(recoveryPath());
        QVERIFY(written);
        QCOMPARE(written->timetablePath, m_file);
        QCOMPARE(written->fileDigest, m_digest);
        QCOMPARE(written->texts,
                 (QList<Recovery::Text>{{Week::A, 0, 2, u"Fizika"_s}, {Week::B, 4, 9, u"Tesi"_s}}));
        QCOMPARE(QFileInfo(QFileInfo(recoveryPath()).absolutePath()).permissions() & 0x0077, 0);
    }

    // The write protection back on writes at once; a save removes the file, and nothing writes
    // it again until the next edit.
    void writtenAtOnceAndGoneAfterTheSave() {
        RecoveryKeeper keeper(recoveryPath(), m_file, m_digest, asRead());
        keeper.writeNow();
        QVERIFY(!QFile::exists(recoveryPath())); // nothing typed: nothing to keep
        keeper.edited(typed(u"Fizika"_s, QString()));
        keeper.writeNow();
        QVERIFY(QFile::exists(recoveryPath()));
        keeper.saved(typed(u"Fizika"_s, QString()));
        QVERIFY(!QFile::exists(recoveryPath()));
        QTest::qWait(RecoveryKeeper::quietMs + 500);
        QVERIFY(!QFile::exists(recoveryPath()));
        keeper.edited(typed(u"Fizika"_s, QString()));
        keeper.writeNow();
        QVERIFY(!QFile::exists(recoveryPath())); // the same as saved: nothing to keep
    }

    // The timetable file rewritten without a change to its texts (the calendar's record went in):
    // the texts typed so far follow it at once, named by its new contents, so a crash right after
    // still brings them back; with nothing typed nothing is written.
    void followsTheFileRewritten() {
        const QByteArray rewritten = RecoveryFile::digestOf("[Hetfo]\r\nH1=Matek\r\n[Naptar]\r\n");
        RecoveryKeeper keeper(recoveryPath(), m_file, m_digest, asRead());
        keeper.fileRewritten(rewritten, asRead());
        QVERIFY(!QFile::exists(recoveryPath()));
        keeper.edited(typed(u"Fizika"_s, QString()));
        keeper.fileRewritten(rewritten, typed(u"Fizika"_s, QString()));
        const std::optional<Recovery> written = recoveryAt(recoveryPath());
        QVERIFY(written);
        QCOMPARE(written->fileDigest, rewritten);
        QCOMPARE(written->texts, (QList<Recovery::Text>{{Week::A, 0, 2, u"Fizika"_s}}));
    }

    // The user chose to end without the save: the file goes, and neither the quiet time, the end
    // of the keeper nor the exit hook brings it back.
    void discardedForGood() {
        {
            RecoveryKeeper keeper(recoveryPath(), m_file, m_digest, asRead());
            keeper.edited(typed(u"Fizika"_s, QString()));
            keeper.writeNow();
            QVERIFY(QFile::exists(recoveryPath()));
            keeper.edited(typed(u"Fizika"_s, u"Tesi"_s));
            keeper.discard();
            QVERIFY(!QFile::exists(recoveryPath()));
            QTest::qWait(RecoveryKeeper::quietMs + 500);
        }
        QVERIFY(!QFile::exists(recoveryPath()));
    }

    void writtenWhenTheProcessExits_data() {
        QTest::addColumn<bool>("edited");
        QTest::newRow("an edit a moment before exit(1)") << true;
        QTest::newRow("no edit") << false;
    }
    void writtenWhenTheProcessExits() {
        QFETCH(bool, edited);
        // A process of its own (this test run again), ended by exit(1) while its keeper lives.
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {u"--exit-child"_s, recoveryPath(), edited ? u"edited"_s : u"untouched"_s});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 1);
        const std::optional<Recovery> written = recoveryAt(recoveryPath());
        QCOMPARE(written.has_value(), edited);
        if (edited)
            QCOMPARE(written->texts, (QList<Recovery::Text>{{Week::A, 0, 2, u"Fizika"_s}}));
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--exit-child") == 0) {
        // Never destroyed, as in the real end: exit() runs no destructor of a heap object.
        static RecoveryKeeper* keeper = nullptr;
        Timetable asRead;
        keeper = new RecoveryKeeper(QString::fromLocal8Bit(argv[2]), u"/home/p/kvaltor.ini"_s,
                                    RecoveryFile::digestOf("x"), asRead);
        if (std::strcmp(argv[3], "edited") == 0) {
            Timetable now = asRead;
            now.text(Week::A, 0, 2) = u"Fizika"_s;
            keeper->edited(now);
        }
        std::exit(1);
    }
    TestRecoveryKeeper test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_recoverykeeper.moc"
