/*
 * Tests TIniFile, the timetable ini reader and writer, with its Cp1250 codec and the changeFileExt
 * helper. Most tests write bytes to a fresh temporary folder, open them with TIniFile and check
 * what ReadString returns, or apply WriteString calls, save with UpdateFile and compare the bytes
 * exactly, since lines the writer did not change must keep their layout, comments, line ends and
 * encoding. Tables trace how the encoding is detected and when a save has to switch it. Other
 * tests cover refusals: files it could not read, values it cannot store, a full disk, and
 * ownership kept when the file is replaced.
 */
#include "platform/FilePaths.h"
#include "platform/IniFile.h"
#include "platform/text/AtomicWrite.h"
#include "platform/text/Cp1250.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

// Lets TIniFile::Unreadable serve as a QTest data column in refusesToReplaceWhatItCouldNotRead.
Q_DECLARE_METATYPE(TIniFile::Unreadable)

// {section, key, value} triples, written or read in this order.
using Entries = QList<QStringList>;

namespace {

// Byte strings may hold NULs, so their length comes from the literal, not from strlen.
template <qsizetype N> QByteArray bytes(const char (&text)[N]) {
    // N counts the literal's closing NUL, so bytes("a\0b") has N = 4 and gives the three bytes a,
    // NUL, b.
    return QByteArray(text, N - 1);
}

// Reads one file from the ini fixtures folder under KVALTOR_TEST_DATA; a missing fixture ends the
// whole run through qFatal instead of failing a single row.
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(KVALTOR_TEST_DATA "/ini/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

std::optional<QByteArray> fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Writes content to path, replacing any file; a QVERIFY failure here returns only from this
// helper, and the test records it.
void putFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// Little-endian UTF-16 with the FF FE mark, low byte first for each QChar; a character outside the
// BMP is already two QChars in QString, so its surrogates are written as they are.
QByteArray utf16le(const QString& text) {
    QByteArray out("\xFF\xFE");
    for (const QChar c : text) {
        out.append(static_cast<char>(c.unicode() & 0xFF));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
    return out;
}

// The big-endian counterpart: FE FF mark, high byte first.
QByteArray utf16be(const QString& text) {
    QByteArray out("\xFE\xFF");
    for (const QChar c : text) {
        out.append(static_cast<char>(c.unicode() >> 8));
        out.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return out;
}

// Applies every write in order to one TIniFile and then saves once; without the UpdateFile call
// nothing would reach the disk, as destructorDoesNotWrite shows.
void writeAll(const QString& path, const Entries& writes) {
    TIniFile ini(path);
    for (const QStringList& w : writes)
        ini.WriteString(w[0], w[1], w[2]);
    ini.UpdateFile();
}

// A default no fixture holds, so a read that returns it means the key was not found.
const QString kDefault = u"<alapérték>"_s;

// The writes every damaged file in the fixture table gets.
const Entries kRepairWrites = {
    {u"Hetfo"_s, u"H1"_s, u"Új"_s},
    {u"Hetfo"_s, u"H2"_s, QString()},
    {u"Kedd"_s, u"K1"_s, u"Töri"_s},
    {u"SkinName"_s, u"Skin"_s, u"Fa"_s},
};

} // namespace

// Each test function gets a fresh temporary folder, and the working folder is put back afterwards
// because reportsTheFullPathWhenTheFolderIsAFile changes it.
class TestIniFile final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    // The working folder is restored before the temporary one is deleted, since it may lie inside
    // it.
    void cleanup() {
        QDir::setCurrent(m_startDir);
        m_dir.reset();
    }

    void cp1250Bytes_data();
    void cp1250Bytes();
    void cp1250MatchesTheCodePage();
    void cp1250KeepsEveryByte();
    void cp1250RejectsOtherCharacters_data();
    void cp1250RejectsOtherCharacters();

    void changeFileExt_data();
    void changeFileExt();
    void timetableFileIsBesideTheExecutable();

    void readsValues_data();
    void readsValues();
    void updatesInPlace_data();
    void updatesInPlace();
    void writesNewFileLayout();
    void roundTrips_data();
    void roundTrips();
    void storedForm_data();
    void storedForm();
    void rewritesFixtures_data();
    void rewritesFixtures();

    void keepsOrRefusesEveryValue_data();
    void keepsOrRefusesEveryValue();
    void refusesToReplaceWhatItCouldNotRead_data();
    void refusesToReplaceWhatItCouldNotRead();
    void leavesFilesItCannotDecodeAlone_data();
    void leavesFilesItCannotDecodeAlone();
    void readsAFileAtTheCap();
    void keepsA50MBFile();
    void reportsTheFullPathWhenTheFolderIsAFile();
    void missingFileIsNotCreatedByReading();
    void writesNothingWhenNothingChanged();
    void destructorDoesNotWrite();
    void keepsPermissions();
    void keepsOwnerGroupAndMode();
    void replacesAHardLinkedFileLikeAnyOther();
    void keepsTheOldFileWhenTheDiskFills_data();
    void keepsTheOldFileWhenTheDiskFills();

private:
    // Paths inside the current test's temporary folder; the default name matches the program's
    // ini.
    QString path(const QString& name = u"kvaltor.ini"_s) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Set when the test object is built, before any test changes the working folder.
    QString m_startDir = QDir::currentPath();
};

// Each row pairs one byte with the character it must decode to and encode from. 0xFF is the dot
// above, not ÿ, and the undefined 0x81 and 0x98 map to the C1 controls with the same numbers, so
// no byte value is lost.
void TestIniFile::cp1250Bytes_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << 0x41 << u"A"_s;
    QTest::newRow("ő") << 0xF5 << u"ő"_s;
    QTest::newRow("ű") << 0xFB << u"ű"_s;
    QTest::newRow("Ő") << 0xD5 << u"Ő"_s;
    QTest::newRow("Ű") << 0xDB << u"Ű"_s;
    QTest::newRow("euro") << 0x80 << u"€"_s;
    QTest::newRow("Š") << 0x8A << u"Š"_s;
    QTest::newRow("no-break space") << 0xA0 << u"\u00A0"_s;
    QTest::newRow("dot above, not ÿ") << 0xFF << u"\u02D9"_s;
    QTest::newRow("undefined 81") << 0x81 << u"\u0081"_s;
    QTest::newRow("undefined 98") << 0x98 << u"\u0098"_s;
}

void TestIniFile::cp1250Bytes() {
    QFETCH(int, code);
    QFETCH(QString, text);
    // One byte built from code; decode, encode and canEncode must all agree on it, and ok must
    // report that the whole text encoded.
    const QByteArray encoded(1, static_cast<char>(code));
    QCOMPARE(Cp1250::decode(encoded), text);
    bool ok = false;
    QCOMPARE(Cp1250::encode(text, &ok), encoded);
    QVERIFY(ok);
    QVERIFY(Cp1250::canEncode(text));
}

// The reference was made with another implementation of the code page, so a slip in our table
// shows here.
void TestIniFile::cp1250MatchesTheCodePage() {
    // One fixture holds the 128 high bytes, the other the same characters as UTF-8. Comparing code
    // points as hex makes a mismatch name the exact values that differ.
    const QString expected = QString::fromUtf8(fixture(u"cp1250_high.utf8"_s));
    const QString decoded = Cp1250::decode(fixture(u"cp1250_high.bin"_s));
    QCOMPARE(decoded.size(), 128);
    for (int i = 0; i < 128; ++i)
        QCOMPARE(QString::number(decoded[i].unicode(), 16),
                 QString::number(expected[i].unicode(), 16));
}

// All 256 bytes decode to 256 characters and encode back unchanged, so decoding and then encoding
// loses nothing.
void TestIniFile::cp1250KeepsEveryByte() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = Cp1250::decode(all);
    QCOMPARE(text.size(), 256);
    bool ok = false;
    QCOMPARE(Cp1250::encode(text, &ok), all);
    QVERIFY(ok);
}

// Characters outside the code page become one '?' per UTF-16 unit: the emoji is a surrogate pair
// and gives two. Characters in the code page around them, like the é in kész as 0xE9, are still
// encoded.
void TestIniFile::cp1250RejectsOtherCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("check mark") << u"✓ kész"_s << QByteArray("? k\xE9sz");
    QTest::newRow("ÿ") << u"ÿ"_s << QByteArray("?");
    QTest::newRow("Greek") << u"Ω"_s << QByteArray("?");
    QTest::newRow("emoji") << u"😀"_s << QByteArray("??");
}

void TestIniFile::cp1250RejectsOtherCharacters() {
    QFETCH(QString, text);
    QFETCH(QByteArray, encoded);
    QVERIFY(!Cp1250::canEncode(text));
    // ok starts true, so the check below sees encode set it to false.
    bool ok = true;
    QCOMPARE(Cp1250::encode(text, &ok), encoded);
    QVERIFY(!ok);
}

// Only the last path part's extension is replaced. Dots in folders or before a drive colon are
// ignored, a trailing dot counts as an empty extension, and a name that is only a dot part, like
// .plan, is taken as an extension, giving .ini.
void TestIniFile::changeFileExt_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("extension replaced") << u"plan.exe"_s << u"plan.ini"_s;
    QTest::newRow("only the last extension") << u"plan.old.exe"_s << u"plan.old.ini"_s;
    QTest::newRow("no extension") << u"/usr/bin/kvaltor"_s << u"/usr/bin/kvaltor.ini"_s;
    QTest::newRow("dot in a folder") << u"/a.b/plan"_s << u"/a.b/plan.ini"_s;
    QTest::newRow("dot in a Windows folder") << u"C:\\a.b\\plan"_s << u"C:\\a.b\\plan.ini"_s;
    QTest::newRow("drive only") << u"C:plan"_s << u"C:plan.ini"_s;
    QTest::newRow("dot after drive colon") << u"a.b:plan"_s << u"a.b:plan.ini"_s;
    QTest::newRow("trailing dot") << u"plan."_s << u"plan.ini"_s;
    QTest::newRow("hidden file") << u"/home/u/.plan"_s << u"/home/u/.ini"_s;
    QTest::newRow("empty") << QString() << u".ini"_s;
}

void TestIniFile::changeFileExt() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // The leading :: picks the free function over this test slot of the same name.
    QCOMPARE(::changeFileExt(path, u".ini"_s), expected);
}

void TestIniFile::timetableFileIsBesideTheExecutable() {
    // The ini name follows the test executable, tst_inifile, in the folder it runs from.
    QCOMPARE(timetableFilePath(), QCoreApplication::applicationDirPath() + u"/tst_inifile.ini"_s);
}

// Rows give the file bytes, the section and key asked for, and what ReadString must return:
// kDefault when the reader does not find the key.
void TestIniFile::readsValues_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // Section and key names match regardless of case, so Sz1 and cs8 are found when asked for as
    // SZ1 and CS8.
    QTest::newRow("lower-case names")
        << bytes("[hetfo]\r\nh1=Matek\r\n") << u"Hetfo"_s << u"H1"_s << u"Matek"_s;
    QTest::newRow("upper-case names")
        << bytes("[HETFO]\r\nH1=Matek\r\n") << u"Hetfo"_s << u"h1"_s << u"Matek"_s;
    QTest::newRow("Sz1 is SZ1") << bytes("[Szerda]\r\nSz1=Rajz\r\n") << u"Szerda"_s << u"SZ1"_s
                                << u"Rajz"_s;
    QTest::newRow("cs8 is CS8") << bytes("[csutortok]\r\ncs8=Tesi\r\n") << u"Csutortok"_s
                                << u"CS8"_s << u"Tesi"_s;
    // Spaces and tabs around brackets, names and values are dropped; the space inside the value
    // stays, and 0xF3 reads as ó.
    QTest::newRow("blanks dropped") << bytes("  [ Hetfo ]  \r\n\t H1 \t=  Matek \xF3ra \t\r\n")
                                    << u"Hetfo"_s << u"H1"_s << u"Matek óra"_s;
    // One matching pair of double or single quotes around the trimmed value is removed, keeping
    // the blanks inside. Only one pair goes, and unmatched or lone quotes stay.
    QTest::newRow("double quotes removed")
        << bytes("[Hetfo]\r\nH1= \"  Matek \" \r\n") << u"Hetfo"_s << u"H1"_s << u"  Matek "_s;
    QTest::newRow("single quotes removed")
        << bytes("[Hetfo]\r\nH1='Matek'\r\n") << u"Hetfo"_s << u"H1"_s << u"Matek"_s;
    QTest::newRow("one pair of quotes only")
        << bytes("[Hetfo]\r\nH1=\"\"Matek\"\"\r\n") << u"Hetfo"_s << u"H1"_s << u"\"Matek\""_s;
    QTest::newRow("unmatched quotes kept")
        << bytes("[Hetfo]\r\nH1=\"Matek'\r\n") << u"Hetfo"_s << u"H1"_s << u"\"Matek'"_s;
    QTest::newRow("a lone quote kept")
        << bytes("[Hetfo]\r\nH1=\"\r\n") << u"Hetfo"_s << u"H1"_s << u"\""_s;
    QTest::newRow("equals sign in the value")
        << bytes("[Hetfo]\r\nH1=a=b\r\n") << u"Hetfo"_s << u"H1"_s << u"a=b"_s;
    // An empty value is found and comes back empty, not as the default.
    QTest::newRow("empty value, not the default")
        << bytes("[Hetfo]\r\nH1=\r\n") << u"Hetfo"_s << u"H1"_s << QString();
    QTest::newRow("missing key") << bytes("[Hetfo]\r\nH2=x\r\n") << u"Hetfo"_s << u"H1"_s
                                 << kDefault;
    QTest::newRow("missing section")
        << bytes("[Kedd]\r\nH1=x\r\n") << u"Hetfo"_s << u"H1"_s << kDefault;
    QTest::newRow("empty file") << QByteArray() << u"Hetfo"_s << u"H1"_s << kDefault;
    // A key above any header belongs to no section, so Hetfo has no H1 here.
    QTest::newRow("key before any section")
        << bytes("H1=x\r\n[Hetfo]\r\n") << u"Hetfo"_s << u"H1"_s << kDefault;
    // With duplicate keys or sections only the first counts: the second [HETFO] is never searched,
    // so H2 found only there is reported missing.
    QTest::newRow("first of duplicate keys")
        << bytes("[Hetfo]\r\nh1=a\r\nH1=b\r\n") << u"Hetfo"_s << u"H1"_s << u"a"_s;
    QTest::newRow("first of duplicate sections")
        << bytes("[Hetfo]\r\nH1=a\r\n[HETFO]\r\nH1=b\r\nH2=c\r\n") << u"Hetfo"_s << u"H1"_s
        << u"a"_s;
    QTest::newRow("key only in a later duplicate section")
        << bytes("[Hetfo]\r\nH1=a\r\n[HETFO]\r\nH1=b\r\nH2=c\r\n") << u"Hetfo"_s << u"H2"_s
        << kDefault;
    // A line starting with ; and a line without = both hold no key.
    QTest::newRow("comment is no key")
        << bytes("[Hetfo]\r\n;H1=x\r\n") << u"Hetfo"_s << u"H1"_s << kDefault;
    QTest::newRow("line without equals sign is no key")
        << bytes("[Hetfo]\r\nH1\r\n") << u"Hetfo"_s << u"H1"_s << kDefault;
    // A NUL ends the line where it stands: the value is cut at it, and a NUL before = leaves no
    // key at all.
    QTest::newRow("NUL ends the line")
        << bytes("[Hetfo]\r\nH1=Ma\0tek\r\n") << u"Hetfo"_s << u"H1"_s << u"Ma"_s;
    QTest::newRow("NUL before the equals sign")
        << bytes("[Hetfo]\r\nH1\0=x\r\n") << u"Hetfo"_s << u"H1"_s << kDefault;
    // A CR or an LF on its own also ends a line.
    QTest::newRow("lone CR and LF end lines")
        << bytes("[Hetfo]\rH1=a\nH2=b\r") << u"Hetfo"_s << u"H2"_s << u"b"_s;
    // An opening bracket alone is enough for a header, and a lone [ starts a nameless section, so
    // the H1 after it is no longer in Hetfo.
    QTest::newRow("header without closing bracket")
        << bytes("[Hetfo\r\nH1=a") << u"Hetfo"_s << u"H1"_s << u"a"_s;
    QTest::newRow("a lone bracket ends the section")
        << bytes("[Hetfo]\r\n[\r\nH1=a\r\n") << u"Hetfo"_s << u"H1"_s << kDefault;
    // Only ASCII blanks are trimmed; no-break spaces at the edges stay.
    QTest::newRow("no-break space is no blank")
        << bytes("[Hetfo]\r\nH1=\xA0x\xA0\r\n") << u"Hetfo"_s << u"H1"_s << u"\u00A0x\u00A0"_s;
    // Bytes that are not valid UTF-8 are read as Windows-1250: 0xE9, 0xF5 and 0xFB give é, ő and
    // ű.
    QTest::newRow("accented letters")
        << bytes("[Hetfo]\r\nH1=H\xE9tf\xF5 \xFB\r\n") << u"Hetfo"_s << u"H1"_s << u"Hétfő ű"_s;
    QTest::newRow("3000 characters")
        << QByteArray("[Hetfo]\r\nH1=" + QByteArray(3000, 'x') + "\r\n") << u"Hetfo"_s << u"H1"_s
        << QString(3000, u'x');
    // With a UTF-8 mark, or without one when every byte forms valid UTF-8, four-byte sequences
    // included, the file reads as UTF-8.
    QTest::newRow("UTF-8 with BOM") << bytes("\xEF\xBB\xBF[Hetfo]\r\nH1=H\xC3\xA9tf\xC5\x91\r\n")
                                    << u"Hetfo"_s << u"H1"_s << u"Hétfő"_s;
    QTest::newRow("UTF-8 without BOM") << bytes("[Hetfo]\nH1=T\xC3\xB6rt\xC3\xA9nelem\n")
                                       << u"Hetfo"_s << u"H1"_s << u"Történelem"_s;
    QTest::newRow("UTF-8 without BOM, four-byte sequence")
        << bytes("[Hetfo]\nH1=Tesi \xF0\x9F\x98\x80\n") << u"Hetfo"_s << u"H1"_s << u"Tesi 😀"_s;
    // The whole file decides: one pair that would be valid UTF-8 does not make a file with other
    // high bytes UTF-8, so that pair reads as two Windows-1250 characters.
    QTest::newRow("Windows-1250, valid UTF-8 only in its ASCII part")
        << bytes("[Hetfo]\r\nH1=Matek\r\nH2=T\xF6ri\r\n") << u"Hetfo"_s << u"H2"_s << u"Töri"_s;
    QTest::newRow("Windows-1250 with a pair that looks like UTF-8")
        << bytes("[Hetfo]\r\nH1=\xC3\xA9 \xF5\r\n") << u"Hetfo"_s << u"H1"_s << u"Ă© ő"_s;
    // Overlong forms, encoded surrogates and a sequence cut off at the end of the file are not
    // valid UTF-8, so each of these files falls back to Windows-1250 byte by byte.
    QTest::newRow("overlong form is no UTF-8")
        << bytes("[Hetfo]\r\nH1=\xC1\x81\r\n") << u"Hetfo"_s << u"H1"_s << u"Á\u0081"_s;
    QTest::newRow("encoded surrogate is no UTF-8")
        << bytes("[Hetfo]\r\nH1=\xED\xA0\x80\r\n") << u"Hetfo"_s << u"H1"_s << u"í\u00A0€"_s;
    QTest::newRow("cut sequence at the end is no UTF-8")
        << bytes("[Hetfo]\r\nH1=\xC3\xA9\xC5") << u"Hetfo"_s << u"H1"_s << u"Ă©Ĺ"_s;
    // Only the mark at the start of the file is removed; a U+FEFF at the start of a value stays in
    // it.
    QTest::newRow("UTF-8 value starting with U+FEFF")
        << bytes("\xEF\xBB\xBF[Hetfo]\r\nH1=\xEF\xBB\xBFx\r\n") << u"Hetfo"_s << u"H1"_s
        << u"\uFEFFx"_s;
    // UTF-16 with a mark is read in either byte order, and an odd byte left at the end is ignored.
    QTest::newRow("UTF-16LE with BOM")
        << utf16le(u"[Hetfo]\r\nH1=✓ Hétfő\r\n"_s) << u"Hetfo"_s << u"H1"_s << u"✓ Hétfő"_s;
    QTest::newRow("UTF-16LE with an odd last byte")
        << QByteArray(utf16le(u"[Hetfo]\r\nH1=a"_s) + 'b') << u"Hetfo"_s << u"H1"_s << u"a"_s;
    QTest::newRow("UTF-16BE with BOM")
        << utf16be(u"[Hetfo]\r\nH1=✓ Hétfő\r\n"_s) << u"Hetfo"_s << u"H1"_s << u"✓ Hétfő"_s;
    QTest::newRow("UTF-16BE with an odd last byte")
        << QByteArray(utf16be(u"[Hetfo]\r\nH1=a"_s) + 'b') << u"Hetfo"_s << u"H1"_s << u"a"_s;
}

// Each row also checks ValueExists against whether a value was found, and that the file was not
// reported unreadable.
void TestIniFile::readsValues() {
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    putFile(path(), file);
    const TIniFile ini(path());
    QCOMPARE(ini.ReadString(section, key, kDefault), expected);
    // An empty value is there; only a key the reader does not find is missing.
    QCOMPARE(ini.ValueExists(section, key), expected != kDefault);
    QCOMPARE(ini.unreadable(), TIniFile::Unreadable::No);
}

// Rows give the file before the save, the writes in order, and the exact bytes after the save; an
// empty before means no file exists at the start.
void TestIniFile::updatesInPlace_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<Entries>("writes");
    QTest::addColumn<QByteArray>("after");

    // A write to an existing key replaces only its value, and the names keep the case they have in
    // the file.
    QTest::newRow("names in other case are reused")
        << bytes("[hetfo]\r\nh1=Matek\r\nH2=Magyar\r\n")
        << Entries{{u"Hetfo"_s, u"H1"_s, u"Töri"_s}, {u"HETFO"_s, u"h2"_s, u"Angol"_s}}
        << bytes("[hetfo]\r\nh1=T\xF6ri\r\nH2=Angol\r\n");
    QTest::newRow("Sz1 and cs8 are SZ1 and CS8")
        << bytes("[Szerda]\r\nSz1=a\r\n[CSUTORTOK]\r\ncs8=b\r\n")
        << Entries{{u"Szerda"_s, u"SZ1"_s, u"x"_s}, {u"Csutortok"_s, u"CS8"_s, u"y"_s}}
        << bytes("[Szerda]\r\nSz1=x\r\n[CSUTORTOK]\r\ncs8=y\r\n");
    // Everything up to the value stays as it was, and blanks after the old value are dropped with
    // it.
    QTest::newRow("layout before the value kept")
        << bytes("[Hetfo]\r\n  H1 =  Matek  \r\n") << Entries{{u"Hetfo"_s, u"H1"_s, u"Töri"_s}}
        << bytes("[Hetfo]\r\n  H1 =  T\xF6ri\r\n");
    // Lines other than the changed one keep their bytes, including comments after headers and LF
    // line ends.
    QTest::newRow("comments, other sections and LF line ends kept")
        << bytes("; fejl\xE9"
                 "c\n[Egyeb]\nH1=nem ez\n\n[Hetfo] ; h\xE9tf\xF5\nH1=a\n; megjegyz\xE9s\nvalami\n")
        << Entries{{u"Hetfo"_s, u"H1"_s, u"b"_s}}
        << bytes("; fejl\xE9"
                 "c\n[Egyeb]\nH1=nem ez\n\n[Hetfo] ; h\xE9tf\xF5\nH1=b\n; megjegyz\xE9s\nvalami\n");
    // A missing key goes after the section's last non-blank line, whatever that line is.
    QTest::newRow("section ending in a key")
        << bytes("[Hetfo]\r\nH1=a\r\n[Kedd]\r\nK1=b\r\n") << Entries{{u"Hetfo"_s, u"H2"_s, u"c"_s}}
        << bytes("[Hetfo]\r\nH1=a\r\nH2=c\r\n[Kedd]\r\nK1=b\r\n");
    // Blank lines at the end of a section stay after the new key, so the gap before the next
    // header is kept.
    QTest::newRow("section ending in a key, then blank lines")
        << bytes("[Hetfo]\r\nH1=a\r\n\r\n \t\r\n[Kedd]\r\n")
        << Entries{{u"Hetfo"_s, u"H2"_s, u"c"_s}}
        << bytes("[Hetfo]\r\nH1=a\r\nH2=c\r\n\r\n \t\r\n[Kedd]\r\n");
    QTest::newRow("section ending in a comment")
        << bytes("[Hetfo]\r\nH1=a\r\n; keddi \xF3r\xE1k\r\n[Kedd]\r\nK1=b\r\n")
        << Entries{{u"Hetfo"_s, u"H2"_s, u"c"_s}}
        << bytes("[Hetfo]\r\nH1=a\r\n; keddi \xF3r\xE1k\r\nH2=c\r\n[Kedd]\r\nK1=b\r\n");
    QTest::newRow("section ending in a comment, then blank lines")
        << bytes("[Hetfo]\r\nH1=a\r\n\r\n; keddi \xF3r\xE1k\r\n\r\n[Kedd]\r\nK1=b\r\n")
        << Entries{{u"Hetfo"_s, u"H2"_s, u"c"_s}}
        << bytes("[Hetfo]\r\nH1=a\r\n\r\n; keddi \xF3r\xE1k\r\nH2=c\r\n\r\n[Kedd]\r\nK1=b\r\n");
    QTest::newRow("section ending in a line without equals sign")
        << bytes("[Hetfo]\r\nH1=a\r\nvalami\r\n\r\n[Kedd]\r\n")
        << Entries{{u"Hetfo"_s, u"H2"_s, u"c"_s}}
        << bytes("[Hetfo]\r\nH1=a\r\nvalami\r\nH2=c\r\n\r\n[Kedd]\r\n");
    // A line that is empty up to its NUL counts as blank, so the new key goes before it.
    QTest::newRow("a line a NUL makes empty counts as blank")
        << bytes("[Hetfo]\r\nH1=a\r\n\0junk\r\n[Kedd]\r\n")
        << Entries{{u"Hetfo"_s, u"H2"_s, u"c"_s}}
        << bytes("[Hetfo]\r\nH1=a\r\nH2=c\r\n\0junk\r\n[Kedd]\r\n");
    QTest::newRow("first key of a section goes after its comment")
        << bytes("[Hetfo]\r\n; \xFCres\r\n[Kedd]\r\n") << Entries{{u"Hetfo"_s, u"H1"_s, u"a"_s}}
        << bytes("[Hetfo]\r\n; \xFCres\r\nH1=a\r\n[Kedd]\r\n");
    QTest::newRow("last section ending in a comment")
        << bytes("[Hetfo]\r\nH1=a\r\n; v\xE9ge\r\n") << Entries{{u"Hetfo"_s, u"H2"_s, u"c"_s}}
        << bytes("[Hetfo]\r\nH1=a\r\n; v\xE9ge\r\nH2=c\r\n");
    QTest::newRow("last section ending in a comment without line end")
        << bytes("[Hetfo]\r\nH1=a\r\n; v\xE9ge") << Entries{{u"Hetfo"_s, u"H2"_s, u"c"_s}}
        << bytes("[Hetfo]\r\nH1=a\r\n; v\xE9ge\r\nH2=c\r\n");
    QTest::newRow("last section ending in blank lines")
        << bytes("[Hetfo]\r\nH1=a\r\n\r\n\r\n") << Entries{{u"Hetfo"_s, u"H2"_s, u"c"_s}}
        << bytes("[Hetfo]\r\nH1=a\r\nH2=c\r\n\r\n\r\n");
    // A missing section is appended at the end of the file, after any blank lines, with its keys
    // in the order written.
    QTest::newRow("missing section at the end, after blank lines")
        << bytes("[Hetfo]\r\nH1=a\r\n\r\n\r\n")
        << Entries{{u"Kedd"_s, u"K1"_s, u"b"_s}, {u"Kedd"_s, u"K2"_s, QString()}}
        << bytes("[Hetfo]\r\nH1=a\r\n\r\n\r\n[Kedd]\r\nK1=b\r\nK2=\r\n");
    // When the last line has no line end, one is added before anything is appended after it.
    QTest::newRow("line end added before a new section")
        << bytes("[Hetfo]\r\nH1=a") << Entries{{u"Kedd"_s, u"K1"_s, u"b"_s}}
        << bytes("[Hetfo]\r\nH1=a\r\n[Kedd]\r\nK1=b\r\n");
    QTest::newRow("line end added before a new key")
        << bytes("[Hetfo]\r\nH1=a") << Entries{{u"Hetfo"_s, u"H2"_s, u"b"_s}}
        << bytes("[Hetfo]\r\nH1=a\r\nH2=b\r\n");
    QTest::newRow("header without line end")
        << bytes("[Hetfo]") << Entries{{u"Hetfo"_s, u"H1"_s, u"a"_s}}
        << bytes("[Hetfo]\r\nH1=a\r\n");
    // A replaced last line keeps having no line end unless a later append needs one.
    QTest::newRow("replaced last line keeps having no line end")
        << bytes("[Hetfo]\r\nH1=a") << Entries{{u"Hetfo"_s, u"H1"_s, u"b"_s}}
        << bytes("[Hetfo]\r\nH1=b");
    QTest::newRow("replaced last line, then a new key")
        << bytes("[Hetfo]\r\nH1=a")
        << Entries{{u"Hetfo"_s, u"H1"_s, u"b"_s}, {u"Hetfo"_s, u"H2"_s, u"c"_s}}
        << bytes("[Hetfo]\r\nH1=b\r\nH2=c\r\n");
    QTest::newRow("first of duplicate keys replaced")
        << bytes("[Hetfo]\r\nH1=a\r\nh1=b\r\n") << Entries{{u"Hetfo"_s, u"H1"_s, u"c"_s}}
        << bytes("[Hetfo]\r\nH1=c\r\nh1=b\r\n");
    // A key before the first header is not in Hetfo, so the write adds a new section and leaves
    // that key alone.
    QTest::newRow("keys before the first section untouched")
        << bytes("H1=x\r\n") << Entries{{u"Hetfo"_s, u"H1"_s, u"y"_s}}
        << bytes("H1=x\r\n[Hetfo]\r\nH1=y\r\n");
    // Writes to the same new key under any case merge into one line, named as first written and
    // holding the last value.
    QTest::newRow("a new key written twice is one line")
        << QByteArray() << Entries{{u"Hetfo"_s, u"H1"_s, u"a"_s}, {u"hetfo"_s, u"h1"_s, u"b"_s}}
        << bytes("[Hetfo]\r\nH1=b\r\n");
    // A write equal to what the line already reads as, or one undone by a later write, leaves the
    // line byte for byte.
    QTest::newRow("same value in another form leaves the line")
        << bytes("[Hetfo]\r\nH1 = 'Matek' \r\n") << Entries{{u"Hetfo"_s, u"H1"_s, u"Matek"_s}}
        << bytes("[Hetfo]\r\nH1 = 'Matek' \r\n");
    QTest::newRow("changed and changed back leaves the line")
        << bytes("[Hetfo]\r\nH1 = a\r\n")
        << Entries{{u"Hetfo"_s, u"H1"_s, u"b"_s}, {u"Hetfo"_s, u"H1"_s, u"a"_s}}
        << bytes("[Hetfo]\r\nH1 = a\r\n");
    QTest::newRow("emptied value")
        << bytes("[Hetfo]\r\nH1=a\r\n") << Entries{{u"Hetfo"_s, u"H1"_s, QString()}}
        << bytes("[Hetfo]\r\nH1=\r\n");
    // A value with blanks at its edges is stored quoted, so that reading it back does not trim
    // them.
    QTest::newRow("value with blanks at its edges is quoted")
        << bytes("[Hetfo]\r\nH1=a\r\n") << Entries{{u"Hetfo"_s, u"H1"_s, u" a"_s}}
        << bytes("[Hetfo]\r\nH1=\" a\"\r\n");
    // Which encoding a file is written back in.
    QTest::newRow("UTF-8 without BOM stays so")
        << bytes("[Hetfo]\nH1=T\xC3\xB6ri\n")
        << Entries{{u"Hetfo"_s, u"H1"_s, u"Történelem"_s}, {u"Hetfo"_s, u"H2"_s, u"Hétfő ✓"_s}}
        << bytes("[Hetfo]\nH1=T\xC3\xB6rt\xC3\xA9nelem\nH2=H\xC3\xA9tf\xC5\x91 \xE2\x9C\x93\n");
    // An all-ASCII file counts as Windows-1250, so new characters from the code page go in as
    // single bytes.
    QTest::newRow("ASCII file stays Windows-1250")
        << bytes("[Hetfo]\r\nH1=Matek\r\n") << Entries{{u"Hetfo"_s, u"H2"_s, u"ő ű"_s}}
        << bytes("[Hetfo]\r\nH1=Matek\r\nH2=\xF5 \xFB\r\n");
    QTest::newRow("Windows-1250 valid as UTF-8 only in its ASCII part stays so")
        << bytes("[Hetfo]\r\nH1=\xC3\xA9 \xF5\r\n") << Entries{{u"Hetfo"_s, u"H2"_s, u"ű"_s}}
        << bytes("[Hetfo]\r\nH1=\xC3\xA9 \xF5\r\nH2=\xFB\r\n");
    // When a value cannot be stored in the file's encoding, the whole file is rewritten as UTF-16
    // with a mark. A lone surrogate has no UTF-8 form, and Ă© would make a Windows-1250 file read
    // back as UTF-8.
    QTest::newRow("lone surrogate turns UTF-8 without BOM into UTF-16LE")
        << bytes("[Hetfo]\nH1=T\xC3\xB6ri\n")
        << Entries{{u"Hetfo"_s, u"H2"_s, QString(QChar(0xD800))}}
        << utf16le(u"[Hetfo]\nH1=Töri\nH2="_s + QChar(0xD800) + u"\n"_s);
    QTest::newRow("text that would read as UTF-8 turns Windows-1250 into UTF-16LE")
        << bytes("[Hetfo]\r\nH1=Matek\r\n") << Entries{{u"Hetfo"_s, u"H2"_s, u"Ă©"_s}}
        << utf16le(u"[Hetfo]\r\nH1=Matek\r\nH2=Ă©\r\n"_s);
    // A file that starts with NUL bytes becomes big-endian UTF-16 rather than little-endian when
    // it has to change.
    QTest::newRow("text outside the code page turns a file starting with NULs into UTF-16BE")
        << bytes("\0\0\r\n[Hetfo]\r\nH1=a\r\n") << Entries{{u"Hetfo"_s, u"H1"_s, u"✓"_s}}
        << utf16be(u"\0\0\r\n[Hetfo]\r\nH1=✓\r\n"_s);
    // Added lines take the file's first line end: LF here, and in the next row CRLF, even though a
    // later line ends in LF.
    QTest::newRow("LF line ends are kept for added lines")
        << bytes("[Hetfo]\nH1=a")
        << Entries{{u"Hetfo"_s, u"H2"_s, u"b"_s}, {u"Kedd"_s, u"K1"_s, u"c"_s}}
        << bytes("[Hetfo]\nH1=a\nH2=b\n[Kedd]\nK1=c\n");
    QTest::newRow("the first line end decides")
        << bytes("[Hetfo]\r\nH1=a\n") << Entries{{u"Hetfo"_s, u"H2"_s, u"b"_s}}
        << bytes("[Hetfo]\r\nH1=a\nH2=b\r\n");
    // Each CR and LF in a value becomes a space (CRLF gives two), so a value cannot start a new
    // header or key line.
    QTest::newRow("line breaks in a value cannot start lines")
        << bytes("[Hetfo]\r\nH1=a\r\n") << Entries{{u"Hetfo"_s, u"H1"_s, u"a\r\n[Kedd]\nK1=b"_s}}
        << bytes("[Hetfo]\r\nH1=a  [Kedd] K1=b\r\n");
}

void TestIniFile::updatesInPlace() {
    QFETCH(QByteArray, before);
    QFETCH(Entries, writes);
    QFETCH(QByteArray, after);
    // With no before bytes no file is made, so writeAll starts from a missing file.
    if (!before.isEmpty())
        putFile(path(), before);
    writeAll(path(), writes);
    QCOMPARE(fileBytes(path()).value_or("<none>"), after);
}

// A full week written into a missing file must match the fixture byte for byte, and every value,
// empty ones included, must read back.
void TestIniFile::writesNewFileLayout() {
    const Entries week = {
        {u"Hetfo"_s, u"H1"_s, u"Matek"_s},      {u"Hetfo"_s, u"H2"_s, u"Magyar nyelvtan"_s},
        {u"Hetfo"_s, u"H3"_s, u"Töri"_s},       {u"Hetfo"_s, u"H4"_s, u"Angol"_s},
        {u"Hetfo"_s, u"H5"_s, QString()},       {u"Hetfo"_s, u"H6"_s, u"Tesi"_s},
        {u"Hetfo"_s, u"H7"_s, u"Ének"_s},       {u"Hetfo"_s, u"H8"_s, QString()},
        {u"Kedd"_s, u"K1"_s, u"Fizika"_s},      {u"Kedd"_s, u"K2"_s, u"Kémia"_s},
        {u"Kedd"_s, u"K3"_s, u"Biosz"_s},       {u"Kedd"_s, u"K4"_s, u"Földrajz"_s},
        {u"Kedd"_s, u"K5"_s, u"Irodalom"_s},    {u"Kedd"_s, u"K6"_s, QString()},
        {u"Kedd"_s, u"K7"_s, QString()},        {u"Kedd"_s, u"K8"_s, QString()},
        {u"Szerda"_s, u"SZ1"_s, u"Műhely"_s},   {u"Szerda"_s, u"SZ2"_s, u"Matek"_s},
        {u"Szerda"_s, u"SZ3"_s, u"Angol"_s},    {u"Szerda"_s, u"SZ4"_s, QString()},
        {u"Szerda"_s, u"SZ5"_s, QString()},     {u"Szerda"_s, u"SZ6"_s, QString()},
        {u"Szerda"_s, u"SZ7"_s, QString()},     {u"Szerda"_s, u"SZ8"_s, QString()},
        {u"Csutortok"_s, u"CS1"_s, u"Rajz"_s},  {u"Csutortok"_s, u"CS2"_s, u"Infó"_s},
        {u"Csutortok"_s, u"CS3"_s, u"Matek"_s}, {u"Csutortok"_s, u"CS4"_s, u"Osztályfőnöki"_s},
        {u"Csutortok"_s, u"CS5"_s, u"Tesi"_s},  {u"Csutortok"_s, u"CS6"_s, QString()},
        {u"Csutortok"_s, u"CS7"_s, QString()},  {u"Csutortok"_s, u"CS8"_s, QString()},
        {u"Pentek"_s, u"P1"_s, u"Angol"_s},     {u"Pentek"_s, u"P2"_s, u"Német"_s},
        {u"Pentek"_s, u"P3"_s, u"Töri"_s},      {u"Pentek"_s, u"P4"_s, u"Matek"_s},
        {u"Pentek"_s, u"P5"_s, QString()},      {u"Pentek"_s, u"P6"_s, QString()},
        {u"Pentek"_s, u"P7"_s, QString()},      {u"Pentek"_s, u"P8"_s, u"Szakkör"_s},
        {u"SkinName"_s, u"Skin"_s, u"Alu"_s},
    };
    // Guards the table against a lost or added row: five days of eight lessons plus the skin give
    // 41.
    QCOMPARE(week.size(), 41);
    writeAll(path(), week);
    QCOMPARE(fileBytes(path()).value_or("<none>"), fixture(u"new_layout.ini"_s));

    const TIniFile ini(path());
    for (const QStringList& e : week)
        QCOMPARE(ini.ReadString(e[0], e[1], kDefault), e[2]);
}

// Values that need quotes, that lose blanks when trimmed, or that hold characters outside
// Windows-1250 must all read back unchanged.
void TestIniFile::roundTrips_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << QString();
    QTest::newRow("plain") << u"Matek"_s;
    QTest::newRow("leading blank") << u" Matek"_s;
    QTest::newRow("trailing blank") << u"Matek "_s;
    QTest::newRow("blanks only") << u"  "_s;
    QTest::newRow("tab") << u"\t"_s;
    QTest::newRow("double quotes") << u"\"idézet\""_s;
    QTest::newRow("single quotes") << u"'egyes'"_s;
    QTest::newRow("quotes and blanks") << u" \"a\" "_s;
    QTest::newRow("lone quote") << u"\""_s;
    QTest::newRow("two quotes") << u"''"_s;
    QTest::newRow("unmatched quotes") << u"'a\""_s;
    QTest::newRow("equals signs") << u"=x="_s;
    QTest::newRow("brackets") << u"[Kedd]"_s;
    QTest::newRow("semicolon") << u";megjegyzés"_s;
    QTest::newRow("Hungarian letters") << u"Hétfő ű ő Ő Ű á é í ó ö ú ü"_s;
    QTest::newRow("3000 characters") << QString(3000, u'ő');
    QTest::newRow("code page punctuation") << u"€ ‚ „ … ™ – —"_s;
    QTest::newRow("no-break spaces at the edges") << u"\u00A0x\u00A0"_s;
    QTest::newRow("C1 characters") << u"\u0081\u0098"_s;
    QTest::newRow("check mark") << u"✓ kész"_s;
    QTest::newRow("ÿ") << u"ÿ"_s;
    QTest::newRow("emoji") << u"😀 Tesi"_s;
    QTest::newRow("Japanese") << u"日本語"_s;
}

// Both ways a value reaches the file: as a new key and in place of an old value.
void TestIniFile::roundTrips() {
    QFETCH(QString, value);
    // old.ini has an H1 to replace and an H2 that must survive the rewrite; new.ini does not
    // exist, so there H1 goes into a new file.
    putFile(path(u"old.ini"_s), bytes("[Hetfo]\r\nH1=r\xE9gi\r\nH2=marad\r\n"));
    for (const QString& name : {u"new.ini"_s, u"old.ini"_s}) {
        writeAll(path(name), {{u"Hetfo"_s, u"H1"_s, value}});
        const TIniFile ini(path(name));
        QCOMPARE(ini.ReadString(u"Hetfo"_s, u"H1"_s, kDefault), value);
    }
    // Rewriting H1 must not disturb the other key in the same section.
    QCOMPARE(TIniFile(path(u"old.ini"_s)).ReadString(u"Hetfo"_s, u"H2"_s, kDefault), u"marad"_s);
}

// Exact bytes for one value in a new file: code page characters are single bytes, and quotes are
// added only when reading would otherwise strip blanks or a pair of quotes, so a single trailing
// quote stays bare.
void TestIniFile::storedForm_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("plain") << u"Matek"_s << QByteArray("H1=Matek");
    QTest::newRow("empty") << QString() << QByteArray("H1=");
    QTest::newRow("ő and ű as single bytes") << u"ő ű"_s << QByteArray("H1=\xF5 \xFB");
    QTest::newRow("euro stays in the code page") << u"€"_s << QByteArray("H1=\x80");
    QTest::newRow("leading blank") << u" Matek"_s << QByteArray("H1=\" Matek\"");
    QTest::newRow("enclosing quotes") << u"\"Matek\""_s << QByteArray("H1=\"\"Matek\"\"");
    QTest::newRow("enclosing apostrophes") << u"'a'"_s << QByteArray("H1=\"'a'\"");
    QTest::newRow("one quote at the end") << u"a\""_s << QByteArray("H1=a\"");
    QTest::newRow("inner blanks") << u"a  b"_s << QByteArray("H1=a  b");
}

void TestIniFile::storedForm() {
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    writeAll(path(), {{u"Hetfo"_s, u"H1"_s, value}});
    QCOMPARE(fileBytes(path()).value_or("<none>"), "[Hetfo]\r\n" + line + "\r\n");
}

// Each row loads a fixture, checks some reads, applies the writes, saves, compares with the
// expected fixture and then reads the writes back.
void TestIniFile::rewritesFixtures_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<Entries>("reads");
    QTest::addColumn<Entries>("writes");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("text outside the code page turns the file into UTF-16LE")
        << u"cp1250_odd.ini"_s << Entries{{u"Hetfo"_s, u"H2"_s, u"Töri őű"_s}}
        << Entries{{u"Hetfo"_s, u"H1"_s, u"✓ kész"_s}} << fixture(u"cp1250_odd.expected"_s);
    QTest::newRow("UTF-8 file stays UTF-8")
        << u"utf8_bom.ini"_s << Entries{{u"Hetfo"_s, u"H1"_s, u"Hétfő"_s}}
        << Entries{{u"Hetfo"_s, u"H2"_s, u"ű új"_s}, {u"Kedd"_s, u"K1"_s, u"Kémia ✓"_s}}
        << fixture(u"utf8_bom.expected"_s);
    QTest::newRow("UTF-8 file without BOM stays UTF-8 without BOM")
        << u"utf8_plain.ini"_s
        << Entries{{u"Hetfo"_s, u"H1"_s, u"Történelem"_s},
                   {u"Kedd"_s, u"K2"_s, u"Kémia"_s},
                   {u"SkinName"_s, u"Skin"_s, u"KékÜveg"_s}}
        << Entries{{u"Hetfo"_s, u"H2"_s, u"Földrajz őű"_s},
                   {u"Kedd"_s, u"K1"_s, u"Ének-zene"_s},
                   {u"SkinName"_s, u"Skin"_s, u"Fa"_s}}
        << fixture(u"utf8_plain.expected"_s);
    QTest::newRow("UTF-16LE file stays UTF-16LE")
        << u"utf16.ini"_s
        << Entries{{u"Hetfo"_s, u"H1"_s, u"Matek"_s}, {u"SkinName"_s, u"Skin"_s, u"Fa"_s}}
        << Entries{{u"Hetfo"_s, u"H1"_s, u"Hétfő ✓"_s},
                   {u"Hetfo"_s, u"H2"_s, u"ű"_s},
                   {u"SkinName"_s, u"Skin"_s, u"Alu"_s}}
        << fixture(u"utf16.expected"_s);
    QTest::newRow("UTF-16BE file stays UTF-16BE")
        << u"utf16be.ini"_s
        << Entries{{u"Hetfo"_s, u"H1"_s, u"Matek ✓"_s}, {u"SkinName"_s, u"Skin"_s, u"Fa"_s}}
        << Entries{{u"Hetfo"_s, u"H1"_s, u"Hétfő ✓"_s},
                   {u"Hetfo"_s, u"H2"_s, u"ű"_s},
                   {u"SkinName"_s, u"Skin"_s, u"Alu"_s}}
        << fixture(u"utf16be.expected"_s);

    // Damaged files all get kRepairWrites; the reads first show what the damage hides, with
    // kDefault marking keys the reader does not find.
    QTest::newRow("NUL bytes") << u"nul_bytes.ini"_s
                               << Entries{{u"Hetfo"_s, u"H1"_s, u"Ma"_s},
                                          {u"Hetfo"_s, u"H2"_s, QString()},
                                          {u"Kedd"_s, u"K1"_s, kDefault}}
                               << kRepairWrites << fixture(u"nul_bytes.expected"_s);
    QTest::newRow("lone brackets") << u"lone_bracket.ini"_s
                                   << Entries{{u"Hetfo"_s, u"H1"_s, u"a"_s},
                                              {u"Hetfo"_s, u"H2"_s, kDefault},
                                              {u"Kedd"_s, u"K1"_s, u"c"_s}}
                                   << kRepairWrites << fixture(u"lone_bracket.expected"_s);
    QTest::newRow("no final line end")
        << u"no_final_eol.ini"_s << Entries{{u"SkinName"_s, u"Skin"_s, u"Alu"_s}} << kRepairWrites
        << fixture(u"no_final_eol.expected"_s);
    QTest::newRow("lines without equals sign")
        << u"no_equals.ini"_s
        << Entries{{u"Hetfo"_s, u"H1"_s, kDefault}, {u"SkinName"_s, u"Skin"_s, kDefault}}
        << kRepairWrites << fixture(u"no_equals.expected"_s);
    QTest::newRow("duplicate sections")
        << u"duplicate_sections.ini"_s
        << Entries{{u"Hetfo"_s, u"H1"_s, u"a"_s},
                   {u"Hetfo"_s, u"H2"_s, kDefault},
                   {u"Kedd"_s, u"K1"_s, u"b"_s}}
        << kRepairWrites << fixture(u"duplicate_sections.expected"_s);
    QTest::newRow("binary file") << u"binary.bin"_s
                                 << Entries{{u"Hetfo"_s, u"H1"_s, kDefault},
                                            {u"SkinName"_s, u"Skin"_s, kDefault}}
                                 << kRepairWrites << fixture(u"binary.expected"_s);
}

void TestIniFile::rewritesFixtures() {
    QFETCH(QString, input);
    QFETCH(Entries, reads);
    QFETCH(Entries, writes);
    QFETCH(QByteArray, expected);
    putFile(path(), fixture(input));
    {
        // Kept in a scope so the TIniFile is gone before the saved bytes are compared.
        TIniFile ini(path());
        for (const QStringList& r : reads)
            QCOMPARE(ini.ReadString(r[0], r[1], kDefault), r[2]);
        for (const QStringList& w : writes)
            ini.WriteString(w[0], w[1], w[2]);
        ini.UpdateFile();
    }
    QCOMPARE(fileBytes(path()).value_or("<none>"), expected);
    // A fresh reader shows that the saved file gives back every written value.
    const TIniFile again(path());
    for (const QStringList& w : writes)
        QCOMPARE(again.ReadString(w[0], w[1], kDefault), w[2]);
}

// A U+FEFF at the start of a value must survive in any encoding, while a NUL anywhere in a value
// must be refused.
void TestIniFile::keepsOrRefusesEveryValue_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("refused");
    const QByteArray utf8Bom = bytes("\xEF\xBB\xBF[Hetfo]\r\nH1=\xC3\xA9\r\nH2=marad\r\n");
    const QByteArray utf8Plain = bytes("[Hetfo]\r\nH1=\xC3\xA9\r\nH2=marad\r\n");
    const QByteArray cp1250 = bytes("[Hetfo]\r\nH1=\xE9\r\nH2=marad\r\n");
    QTest::newRow("U+FEFF first, UTF-8 with BOM") << utf8Bom << u"\uFEFFTöri"_s << false;
    QTest::newRow("U+FEFF first, UTF-8 without BOM") << utf8Plain << u"\uFEFFTöri"_s << false;
    QTest::newRow("two U+FEFF first, UTF-8") << utf8Bom << u"\uFEFF\uFEFF"_s << false;
    QTest::newRow("U+FEFF first, Windows-1250") << cp1250 << u"\uFEFFTöri"_s << false;
    QTest::newRow("U+FEFF alone, new file") << QByteArray() << u"\uFEFF"_s << false;
    // Every reader of the file ends the line at a NUL, so no form of the value comes back whole.
    QTest::newRow("NUL inside, UTF-8") << utf8Bom << u"Ma\0tek"_s << true;
    QTest::newRow("NUL first, Windows-1250") << cp1250 << u"\0"_s << true;
    QTest::newRow("NUL last, new file") << QByteArray() << u"Matek\0"_s << true;
}

// A refused value makes UpdateFile throw with the full native path and the key in the message, and
// the file stays as it was, or stays absent.
void TestIniFile::keepsOrRefusesEveryValue() {
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    QFETCH(bool, refused);
    if (!before.isEmpty())
        putFile(path(), before);
    try {
        writeAll(path(), {{u"Hetfo"_s, u"H1"_s, value}});
        QVERIFY2(!refused, "stored");
    } catch (const EIniFileException& e) {
        QVERIFY2(refused, qPrintable(e.message()));
        QVERIFY(e.message().startsWith(u"Nem sikerült írni: "_s + QDir::toNativeSeparators(path()) +
                                       u": "_s));
        QVERIFY2(e.message().contains(u"H1"_s), qPrintable(e.message()));
        if (before.isEmpty())
            QVERIFY(!QFileInfo::exists(path()));
        else
            QCOMPARE(fileBytes(path()).value_or("<none>"), before);
        return;
    }
    const TIniFile ini(path());
    QCOMPARE(ini.ReadString(u"Hetfo"_s, u"H1"_s, kDefault), value);
    if (!before.isEmpty())
        QCOMPARE(ini.ReadString(u"Hetfo"_s, u"H2"_s, kDefault), u"marad"_s);
}

// A folder at the ini path, or a file one byte over MaxFileSize, cannot be read; each row gives
// the Unreadable reason and the words the save must report.
void TestIniFile::refusesToReplaceWhatItCouldNotRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<TIniFile::Unreadable>("why");
    QTest::addColumn<QString>("words");
    QTest::newRow("folder") << u"folder"_s << qint64(0) << TIniFile::Unreadable::NotAFile
                            << u"ez egy mappa; nem írom felül"_s;
    QTest::newRow("one byte over the cap")
        << u"file"_s << TIniFile::MaxFileSize + 1 << TIniFile::Unreadable::TooLarge
        << u"a fájl túl nagy a beolvasáshoz, ezért nem írom felül"_s;
}

// What we could not read must survive: replacing it with the little we know would destroy it.
void TestIniFile::refusesToReplaceWhatItCouldNotRead() {
    QFETCH(QString, kind);
    QFETCH(qint64, size);
    QFETCH(TIniFile::Unreadable, why);
    QFETCH(QString, words);
    // The folder gets a file inside it, so that its survival can be checked afterwards.
    const QString target = path();
    if (kind == u"folder") {
        QVERIFY(QDir().mkdir(target));
        putFile(target + u"/inside.txt"_s, "x");
    } else {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("[Hetfo]\r\nH1=a\r\n") > 0);
        QVERIFY(file.resize(size)); // sparse, so the test costs no disk space
    }

    // Reads give the default and unreadable() gives the reason. Writes still work in memory, as
    // the next read shows, but UpdateFile refuses with the writeFailure message.
    TIniFile ini(target);
    QCOMPARE(ini.ReadString(u"Hetfo"_s, u"H1"_s, kDefault), kDefault);
    QCOMPARE(ini.unreadable(), why);
    ini.WriteString(u"Hetfo"_s, u"H1"_s, u"b"_s);
    QCOMPARE(ini.ReadString(u"Hetfo"_s, u"H1"_s, kDefault), u"b"_s);
    try {
        ini.UpdateFile();
        QFAIL("no exception");
    } catch (const EIniFileException& e) {
        QCOMPARE(e.message(), writeFailure(target, words));
    }

    // Afterwards the folder and its content, or the file's size and first 15 bytes, are as before.
    const QFileInfo after(target);
    if (kind == u"folder") {
        QVERIFY(after.isDir());
        QCOMPARE(fileBytes(target + u"/inside.txt"_s).value_or("<none>"), "x");
    } else {
        QCOMPARE(after.size(), size);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(15), "[Hetfo]\r\nH1=a\r\n");
    }
}

// None of these fixtures is detected as an encoding the reader knows, so each must read as empty.
void TestIniFile::leavesFilesItCannotDecodeAlone_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("UTF-32LE mark") << u"utf32le.ini"_s;
    QTest::newRow("UTF-32BE mark") << u"utf32be.ini"_s;
    QTest::newRow("UTF-16LE without a mark") << u"utf16le_nomark.ini"_s;
    QTest::newRow("UTF-8 mark, then Windows-1250 bytes") << u"utf8_bom_cp1250.ini"_s;
}

// Anything we wrote into such a file would be in the wrong encoding: it reads as empty, says why,
// and keeps every byte.
void TestIniFile::leavesFilesItCannotDecodeAlone() {
    QFETCH(QString, input);
    const QByteArray before = fixture(input);
    putFile(path(), before);
    // kRepairWrites are accepted in memory, but UpdateFile must throw with the encoding reason and
    // leave every byte in place.
    TIniFile ini(path());
    QCOMPARE(ini.ReadString(u"Hetfo"_s, u"H1"_s, kDefault), kDefault);
    QCOMPARE(ini.unreadable(), TIniFile::Unreadable::UnknownEncoding);
    for (const QStringList& w : kRepairWrites)
        ini.WriteString(w[0], w[1], w[2]);
    try {
        ini.UpdateFile();
        QFAIL("no exception");
    } catch (const EIniFileException& e) {
        QCOMPARE(e.message(),
                 writeFailure(path(), u"a fájl kódolását nem ismerem fel, ezért nem írom felül"_s));
    }
    QCOMPARE(fileBytes(path()).value_or("<none>"), before);
}

// A file right at the cap is read and rewritten in full, and quickly: nothing is quadratic in the
// number of lines.
void TestIniFile::readsAFileAtTheCap() {
    // Builds a file exactly MaxFileSize bytes long: lines without = after a small section, then a
    // line of x padding, then CRLF and H8=z, so the key sits at the very end.
    QByteArray content("[Hetfo]\r\nH1=a\r\n");
    const QByteArray tail("H8=z");
    const QByteArray junk("egy sor egyenl\xF5s\xE9gjel n\xE9lk\xFCl\r\n");
    // The loop stops once another junk line would leave no room for the CRLF and the tail.
    while (content.size() + junk.size() + 2 + tail.size() <= TIniFile::MaxFileSize)
        content += junk;
    // The x padding fills the gap exactly, so the size comparison below must hold.
    content += QByteArray(TIniFile::MaxFileSize - content.size() - 2 - tail.size(), 'x');
    content += "\r\n" + tail;
    QCOMPARE(content.size(), TIniFile::MaxFileSize);
    putFile(path(), content);

    TIniFile ini(path());
    QCOMPARE(ini.ReadString(u"Hetfo"_s, u"H8"_s, kDefault), u"z"_s);
    ini.WriteString(u"Hetfo"_s, u"H2"_s, u"b"_s);
    ini.UpdateFile();

    const QByteArray after = fileBytes(path()).value_or("<none>");
    // The file had no final line end, so one is added before H2, whose line ends in CRLF like the
    // first line. QVERIFY with == avoids printing megabytes of bytes on failure.
    QVERIFY(after == content + "\r\nH2=b\r\n");
}

// A 50 MB file (here mostly NUL bytes after a valid start) is read, and a save adds our keys
// while every byte of it stays.
void TestIniFile::keepsA50MBFile() {
    // resize pads the file with NUL bytes after the valid start, so it needs no data written.
    const QByteArray start("[Hetfo]\r\nH1=a\r\n");
    const qint64 size = qint64(50) * 1000 * 1000;
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(start) > 0);
        QVERIFY(file.resize(size));
    }
    TIniFile ini(path());
    QCOMPARE(ini.ReadString(u"Hetfo"_s, u"H1"_s, kDefault), u"a"_s);
    ini.WriteString(u"Hetfo"_s, u"H2"_s, u"b"_s);
    ini.UpdateFile();
    const QByteArray after = fileBytes(path()).value_or("<none>");
    // H2=b\r\n is six bytes inserted after H1's line, so the size grows by 6 and the NUL tail
    // moves along intact.
    QCOMPARE(after.size(), size + 6);
    QVERIFY(after.startsWith(start + "H2=b\r\n"));
    QVERIFY(after.mid(start.size() + 6) == QByteArray(size - start.size(), '\0'));
}

// The folder part of the relative path is a plain file, so the save must fail, name the absolute
// path with native separators, and leave no other file in the folder.
void TestIniFile::reportsTheFullPathWhenTheFolderIsAFile() {
    putFile(path(u"plain"_s), "nem mappa");
    QVERIFY(QDir::setCurrent(m_dir->path()));
    const QString relative = u"plain/kvaltor.ini"_s;

    // A relative path, resolved against the working folder set just above.
    TIniFile ini(relative);
    QCOMPARE(ini.ReadString(u"SkinName"_s, u"Skin"_s, u"Alu"_s), u"Alu"_s);
    ini.WriteString(u"SkinName"_s, u"Skin"_s, u"Fa"_s);
    try {
        ini.UpdateFile();
        QFAIL("no exception");
    } catch (const EIniFileException& e) {
        const QString full = QDir::toNativeSeparators(QDir::current().absoluteFilePath(relative));
        QCOMPARE(e.message(), writeFailure(full, u"az útvonal egy része nem mappa"_s));
    }
    QCOMPARE(fileBytes(path(u"plain"_s)).value_or("<none>"), "nem mappa");
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{u"plain"_s});
}

// Reads of a missing file give their defaults, and a save with no writes creates nothing.
void TestIniFile::missingFileIsNotCreatedByReading() {
    TIniFile ini(path());
    QCOMPARE(ini.ReadString(u"Hetfo"_s, u"H1"_s, QString()), QString());
    QCOMPARE(ini.ReadString(u"SkinName"_s, u"Skin"_s, u"Alu"_s), u"Alu"_s);
    ini.UpdateFile();
    QVERIFY(!QFileInfo::exists(path()));
}

// Another program's edit made after our load stands when we have nothing new to say.
void TestIniFile::writesNothingWhenNothingChanged() {
    // Each write below equals what was read, so there is nothing new to save.
    putFile(path(), bytes("[Hetfo]\r\nH1 = \"Matek\"\r\nH2=\r\n[SkinName]\r\nSkin=Fa\r\n"));
    TIniFile ini(path());
    for (const char* key : {"H1", "H2"}) {
        const QString name = QString::fromLatin1(key);
        ini.WriteString(u"Hetfo"_s, name, ini.ReadString(u"Hetfo"_s, name, kDefault));
    }
    ini.WriteString(u"SkinName"_s, u"Skin"_s, u"Fa"_s);
    // The file is overwritten from outside after loading; because no value changed, UpdateFile
    // must leave that content as it is.
    putFile(path(), "kívülről");
    ini.UpdateFile();
    QCOMPARE(fileBytes(path()).value_or("<none>"), "kívülről");

    // After a save, the saved state is the new baseline.
    ini.WriteString(u"SkinName"_s, u"Skin"_s, u"Alu"_s);
    // This save writes Alu and makes it the baseline, so writing Alu again after the outside
    // change is no change.
    ini.UpdateFile();
    putFile(path(), "megint kívülről");
    ini.WriteString(u"SkinName"_s, u"Skin"_s, u"Alu"_s);
    ini.UpdateFile();
    QCOMPARE(fileBytes(path()).value_or("<none>"), "megint kívülről");
}

// Unsaved writes are dropped when the object goes away, for an existing file and a missing one
// alike.
void TestIniFile::destructorDoesNotWrite() {
    putFile(path(), bytes("[Hetfo]\r\nH1=a\r\n"));
    {
        TIniFile existing(path());
        existing.WriteString(u"Hetfo"_s, u"H1"_s, u"b"_s);
        TIniFile missing(path(u"uj.ini"_s));
        missing.WriteString(u"Hetfo"_s, u"H1"_s, u"b"_s);
    }
    QCOMPARE(fileBytes(path()).value_or("<none>"), bytes("[Hetfo]\r\nH1=a\r\n"));
    QVERIFY(!QFileInfo::exists(path(u"uj.ini"_s)));
}

void TestIniFile::keepsPermissions() {
#ifndef Q_OS_UNIX
    QSKIP("Windows files have no Unix permission bits to keep");
#endif
    putFile(path(), bytes("[Hetfo]\r\nH1=a\r\n"));
    const auto permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(path(), permissions));
    writeAll(path(), {{u"Hetfo"_s, u"H1"_s, u"b"_s}});
    QCOMPARE(fileBytes(path()).value_or("<none>"), bytes("[Hetfo]\r\nH1=b\r\n"));
    // QFileInfo also reports the current user's rights, and these match the owner bits here, so
    // they are masked out before comparing.
    QCOMPARE(QFileInfo(path()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             permissions);
}

// Root saving a user's file gives it back to the user, with the same group and mode.
void TestIniFile::keepsOwnerGroupAndMode() {
#ifndef Q_OS_UNIX
    QSKIP("Windows files have no Unix owner, group or mode to keep");
#else
    // Only root can hand a file to another user.
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    putFile(path(), bytes("[Hetfo]\r\nH1=a\r\n"));
    const QByteArray name = QFile::encodeName(path());
    const uid_t user = 4321;
    const gid_t group = 8765;
    QCOMPARE(::chown(name.constData(), user, group), 0);
    // The mode includes the setgid bit (02000), so the compare with 07777 below checks special
    // bits as well as permissions.
    QCOMPARE(::chmod(name.constData(), 02640), 0);
    writeAll(path(), {{u"Hetfo"_s, u"H1"_s, u"b"_s}});
    QCOMPARE(fileBytes(path()).value_or("<none>"), bytes("[Hetfo]\r\nH1=b\r\n"));
    struct stat after {};
    QCOMPARE(::stat(name.constData(), &after), 0);
    QCOMPARE(after.st_uid, user);
    QCOMPARE(after.st_gid, group);
    QCOMPARE(after.st_mode & 07777, mode_t(02640));
#endif
}

// The save puts a new file under the name; another name of the old file keeps the old text.
void TestIniFile::replacesAHardLinkedFileLikeAnyOther() {
    // After masik.ini is linked to the same file, the save must give kvaltor.ini a new file while
    // the other name keeps the old bytes.
    putFile(path(), bytes("[Hetfo]\r\nH1=a\r\n"));
    const QString other = path(u"masik.ini"_s);
#ifdef Q_OS_UNIX
    QCOMPARE(::link(QFile::encodeName(path()).constData(), QFile::encodeName(other).constData()),
             0);
#else
    QVERIFY(CreateHardLinkW(reinterpret_cast<const wchar_t*>(other.utf16()),
                            reinterpret_cast<const wchar_t*>(path().utf16()), nullptr));
#endif
    writeAll(path(), {{u"Hetfo"_s, u"H1"_s, u"b"_s}});
    QCOMPARE(fileBytes(path()).value_or("<none>"), bytes("[Hetfo]\r\nH1=b\r\n"));
    QCOMPARE(fileBytes(other).value_or("<none>"), bytes("[Hetfo]\r\nH1=a\r\n"));
}

// The file size limit in bytes that the child process gets, each below the length of the text it
// saves.
void TestIniFile::keepsTheOldFileWhenTheDiskFills_data() {
    QTest::addColumn<int>("room");
    QTest::newRow("no room at all") << 0;
    QTest::newRow("room for 4096 bytes") << 4096;
    QTest::newRow("room for 8192 bytes") << 8192;
}

// A full disk fails the write inside the flush, after every write call returned the full length.
// A child process with a file size limit meets the same failure, and no root is needed.
void TestIniFile::keepsTheOldFileWhenTheDiskFills() {
#ifndef Q_OS_UNIX
    QSKIP("the full disk is played by a POSIX file size limit");
#else
    QFETCH(int, room);
    const QByteArray old = bytes("[Hetfo]\r\nH1=r\xE9gi\r\nH2=marad\r\n");
    putFile(path(), old);
    // Longer than any room above, shorter than the write buffer.
    const QString longText = QString(12000, u'x');

    // fork keeps the file size limit and the ignored signal in a child; the parent learns the
    // outcome only from the exit code.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(room), rlim_t(room)};
        // 3 stays if the save returned without throwing and 4 means the limit could not be set;
        // the catch gives 0 for the expected message and 5 for any other.
        int status = setrlimit(RLIMIT_FSIZE, &limit) == 0 ? 3 : 4;
        try {
            writeAll(path(), {{u"Hetfo"_s, u"H1"_s, longText}});
        } catch (const EIniFileException& e) {
            status = e.message() == writeFailure(path(), u"a fájl nagyobb lenne, mint amekkorát "
                                                         u"írhatok"_s)
                         ? 0
                         : 5;
        }
        _exit(status); // no clean-up of the parent's objects in the child
    }
    int status = -1;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0); // 3: the save claimed success
    // The old bytes are intact and no temporary file is left beside them.
    QCOMPARE(fileBytes(path()).value_or("<none>"), old);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{u"kvaltor.ini"_s});
#endif
}

// No GUI is needed; the QCoreApplication still gives applicationDirPath for timetableFilePath.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
