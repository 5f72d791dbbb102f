/*
 * Tests RecoveryFile from end to end. differences lists only the cells that changed between the
 * timetable as read and as it stands now, and apply puts them back. encode and decode round-trip a
 * Recovery exactly, while decode refuses damaged or unsuitable input and gives a reason. write and
 * readMatching return a stored recovery only for the same timetable path and the same content
 * digest. initTestCase points the platform state folders at a temporary directory, so pathFor and
 * write never touch the user's real state.
 */
#include "app/RecoveryFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Returns an empty array when the fixture cannot be opened; refusesDamage checks for that so a
// missing file cannot pass as refused damage.
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(KVALTOR_TEST_DATA "/recovery/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// The recovery file keeps what was typed since the last save; it must come back exactly, only
// onto the file it was typed over, and a damaged one must never do harm.
class TestRecoveryFile final : public QObject {
    Q_OBJECT

    QTemporaryDir m_state;

private slots:
    void initTestCase() {
        QVERIFY(m_state.isValid());
        // Both variables are set so the state folder falls inside m_state on Linux and on Windows;
        // the path check in belongsToOneFileAsRead relies on this.
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path()));
        qputenv("LOCALAPPDATA", QFile::encodeName(QDir::toNativeSeparators(m_state.path())));
    }

    // Only the cells that differ, in both weeks and the rows 0 and 9; a cleared cell counts.
    void keepsTheTextsThatDiffer() {
        Timetable asRead;
        asRead.text(Week::A, 0, 1) = u"Matek"_s;
        asRead.text(Week::B, 2, 3) = u"Töri"_s;
        Timetable now = asRead;
        // Clearing a cell that held text must produce an entry with an empty QString, not drop the
        // cell.
        now.text(Week::A, 0, 1) = QString();
        now.text(Week::A, 4, 0) = u"Nulladik"_s;
        now.text(Week::B, 1, 9) = u"Kilencedik"_s;
        now.skinName = u"Fa"_s; // not a text: the file keeps the skin at the quit
        // The list comparison depends on order, so differences must return week A before week B,
        // in the order shown.
        const QList<Recovery::Text> texts = RecoveryFile::differences(asRead, now);
        QCOMPARE(texts, (QList<Recovery::Text>{{Week::A, 0, 1, QString()},
                                               {Week::A, 4, 0, u"Nulladik"_s},
                                               {Week::B, 1, 9, u"Kilencedik"_s}}));
        Recovery recovery{u"/p/kvaltor.ini"_s, RecoveryFile::digestOf("x"), texts};
        Timetable restored = asRead;
        RecoveryFile::apply(recovery, restored);
        // Only the texts are compared, because now.skinName differs from asRead's and apply is
        // about texts.
        QCOMPARE(restored.texts, now.texts);
    }

    void roundTrips_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");
        QTest::newRow("accents") << u"Ének-zene, Rajz"_s << u"/home/pál/kvaltor.ini"_s;
        QTest::newRow("blanks, %, tabs, unreserved marks")
            << u" a  b %41 -._~ \tc "_s << u"/tmp/a b/%20/kvaltor.ini"_s;
        // A null text together with a backslash path, so emptiness and Windows separators both
        // survive encoding.
        QTest::newRow("empty") << QString() << u"C:\\Users\\x\\kvaltor.ini"_s;
        // 32766 characters plus the "!" that roundTrips appends make 32767, the longest text
        // textsACellTakes accepts.
        QTest::newRow("as long as a cell holds, with the mark added")
            << QString(32766, u'ő') << u"/p/kvaltor.ini"_s;
    }
    void roundTrips() {
        QFETCH(QString, text);
        QFETCH(QString, path);
        const Recovery recovery{path,
                                RecoveryFile::digestOf("[Hetfo]\r\n"),
                                {{Week::A, 0, 0, text}, {Week::B, 4, 9, text + u"!"_s}}};
        QString why;
        QCOMPARE(RecoveryFile::decode(RecoveryFile::encode(recovery), &why), recovery);
        QVERIFY(why.isEmpty());
        // A recovery with an empty digest must round-trip too.
        const Recovery noFile{path, {}, {{Week::A, 3, 5, text}}};
        QCOMPARE(RecoveryFile::decode(RecoveryFile::encode(noFile), &why), noFile);
    }

    void refusesDamage_data() {
        QTest::addColumn<QString>("fixture");
        for (const char* name : {"cut-short", "day-out-of-range", "negative-lesson",
                                 "damaged-digest", "an-ini-file", "unknown-week", "unescaped-blank",
                                 "nul-in-a-text", "escape-in-a-text", "line-after-end"})
            QTest::newRow(name) << QString::fromLatin1(name) + u".recovery"_s;
        // The empty row decodes an empty byte array without reading any file.
        QTest::newRow("empty") << QString();
    }
    void refusesDamage() {
        QFETCH(QString, fixture);
        // The global qualifier reaches the helper function, which the local QString named fixture
        // hides.
        const QByteArray bytes = fixture.isEmpty() ? QByteArray() : ::fixture(fixture);
        // A named fixture must have bytes, so a missing file cannot pass as damage.
        QVERIFY(fixture.isEmpty() || !bytes.isEmpty());
        QString why;
        QCOMPARE(RecoveryFile::decode(bytes, &why), std::nullopt);
        // A refusal must always come with a reason.
        QVERIFY(!why.isEmpty());
    }

    // Only what a cell takes comes back: a NUL would make every later save fail.
    void textsACellTakes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a tab, as a file's text may hold") << u"a\tb"_s << true;
        // 32767 characters is the limit: this row is accepted and the next, one longer, is
        // refused.
        QTest::newRow("as long as a cell holds") << QString(32767, u'ő') << true;
        QTest::newRow("one longer") << QString(32768, u'x') << false;
        QTest::newRow("NUL") << u"Ma"_s + QChar(0) + u"tek"_s << false;
        QTest::newRow("a line break") << u"a\nb"_s << false;
        QTest::newRow("DEL") << u"a\x7f"_s << false;
        QTest::newRow("a C1 control") << u"a"_s + QChar(0x85) << false;
    }
    void textsACellTakes() {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        const Recovery recovery{u"/p/kvaltor.ini"_s, {}, {{Week::A, 0, 0, text}}};
        QString why;
        QCOMPARE(RecoveryFile::decode(RecoveryFile::encode(recovery), &why).has_value(), taken);
        // why is empty exactly when the text is accepted.
        QCOMPARE(why.isEmpty(), taken);
    }

    // Written in the user's state folder, private; taken only for the same file with the same
    // contents as read.
    void belongsToOneFileAsRead_data() {
        QTest::addColumn<QString>("startedOn");
        QTest::addColumn<QByteArray>("readNow");
        QTest::addColumn<QString>("lying");
        QTest::addColumn<bool>("taken");
        const QString file = u"/home/p/kvaltor.ini"_s;
        // startedOn is the timetable the lookup asks for, readNow the contents now read, and lying
        // says what is done to the written file before the lookup.
        QTest::newRow("same file, same contents")
            << file << QByteArray("[Hetfo]\r\n") << "" << true;
        QTest::newRow("same file, changed since")
            << file << QByteArray("[Kedd]\r\n") << "" << false;
        QTest::newRow("another file")
            << u"/home/q/kvaltor.ini"_s << QByteArray("[Hetfo]\r\n") << "" << false;
        QTest::newRow("none there") << file << QByteArray("[Hetfo]\r\n") << "none" << false;
        QTest::newRow("damaged") << file << QByteArray("[Hetfo]\r\n") << "damaged" << false;
        QTest::newRow("a folder in its place")
            << file << QByteArray("[Hetfo]\r\n") << "folder" << false;
    }
    void belongsToOneFileAsRead() {
        QFETCH(QString, startedOn);
        QFETCH(QByteArray, readNow);
        QFETCH(QString, lying);
        QFETCH(bool, taken);
        const QString file = u"/home/p/kvaltor.ini"_s;
        const QString path = RecoveryFile::pathFor(file);
        // The file must sit in the state folder's kvaltor subfolder, and two timetable paths must
        // map to different files.
        QVERIFY(path.startsWith(m_state.path() + u"/kvaltor/"_s));
        QVERIFY(path != RecoveryFile::pathFor(u"/home/q/kvaltor.ini"_s));
        const Recovery recovery{
            file, RecoveryFile::digestOf("[Hetfo]\r\n"), {{Week::A, 0, 1, u"Matek"_s}}};
        QString error;
        QVERIFY2(RecoveryFile::write(path, recovery, &error), qPrintable(error));
#ifndef Q_OS_WIN // Windows keeps a user's local application data private by its own rights
        // 0x0077 masks the group and other permission bits, so the folder must grant rights to its
        // owner alone.
        QCOMPARE(QFileInfo(QFileInfo(path).absolutePath()).permissions() & 0x0077, 0);
#endif
        if (lying == "none") {
            QVERIFY(QFile::remove(path));
        } else if (lying == "damaged") {
            QFile damaged(path);
            QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The first 40 bytes of a valid encoding make a file cut short.
            damaged.write(RecoveryFile::encode(recovery).left(40));
        } else if (lying == "folder") {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkdir(path));
        }
        // Even one found under this file's name (a hash's collision, a copied folder) must name it.
        const auto found =
            RecoveryFile::readMatching(path, startedOn, RecoveryFile::digestOf(readNow));
        QCOMPARE(found.has_value(), taken);
        if (taken)
            QCOMPARE(*found, recovery);
        // Removes the file or the folder left by the row, then any other file in the state folder,
        // so no row's leftovers reach the next.
        QFile::remove(path);
        QDir().rmdir(path);
        for (const QFileInfo& aside : QDir(QFileInfo(path).path()).entryInfoList(QDir::Files))
            QFile::remove(aside.filePath());
    }
};

// QTEST_GUILESS_MAIN uses QCoreApplication, because these tests open no window.
QTEST_GUILESS_MAIN(TestRecoveryFile)
#include "tst_recoveryfile.moc"
