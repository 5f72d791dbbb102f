/*
 * Checks that SingleCopyGuard::guardName gives one name for every spelling of a single file and
 * different names for different files. initTestCase makes a folder with a long, accented name and
 * an empty file in it. The rows of spellings differ by platform: case, separators, 8.3 short names
 * and subst drives on Windows, a symbolic link elsewhere.
 */
#include "desktop/SingleCopyGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
#ifdef Q_OS_WIN
QString shortName(const QString& path) {
    const std::wstring wide = QDir::toNativeSeparators(path).toStdWString();
    wchar_t result[MAX_PATH * 2] = {};
    // GetShortPathNameW returns 0 on failure, or the size it would need when the buffer is too
    // small; either way an empty string comes back and the short-name row is left out.
    const DWORD length = GetShortPathNameW(wide.c_str(), result, DWORD(std::size(result)));
    if (length == 0 || length >= std::size(result))
        return {};
    return QDir::fromNativeSeparators(QString::fromWCharArray(result, int(length)));
}

// A drive letter free now, for a subst drive.
QString freeDrive() {
    const DWORD used = GetLogicalDrives();
    // Bit 0 of the mask is drive A, so letter - 'A' picks the drive's bit; if Q is free (bit 16
    // clear) the result is "Q:". Only Q to Z are tried, and none free gives an empty string.
    for (int letter = 'Q'; letter <= 'Z'; ++letter)
        if ((used & (1u << (letter - 'A'))) == 0)
            return QStringLiteral("%1:").arg(QChar(letter));
    return {};
}
#endif
} // namespace

// One timetable file, one guard, however its path is spelt: two copies started on different
// spellings of one file must meet, copies on different files must not.
class TestGuardName final : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_folder; // holds the timetable file, its name long enough for a short 8.3 name
    QString m_file;

private slots:
    void initTestCase() {
        QVERIFY(m_root.isValid());
        // The name is long enough that Windows gives the folder a distinct 8.3 short name for the
        // short-name row.
        m_folder = m_root.filePath(QStringLiteral("Órarend Ünőke hosszú néven"));
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(QDir().mkpath(m_root.filePath("másik")));
        m_file = m_folder + QStringLiteral("/kvaltor.ini");
        QFile file(m_file);
        // Opening for writing creates the file empty; it closes when the QFile goes out of scope.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void spellingsOfOneFile_data() {
        QTest::addColumn<QString>("spelling");
        QTest::newRow("dot segments") << m_folder + QStringLiteral("/./al/../kvaltor.ini");
#ifdef Q_OS_WIN
        QTest::newRow("letter case") << m_file.toUpper();
        QTest::newRow("letter case of the file only") << m_folder + QStringLiteral("/KVALTOR.INI");
        QTest::newRow("backslashes") << QDir::toNativeSeparators(m_file);
        const QString shortFolder = shortName(m_folder);
        if (!shortFolder.isEmpty() && shortFolder != m_folder)
            QTest::newRow("short 8.3 name") << shortFolder + QStringLiteral("/kvaltor.ini");
#else
        const QString link = m_root.filePath("link");
        // An existing link is accepted too, and where no link can be made the row is simply not
        // added.
        if (QFile::link(m_folder, link) || QFileInfo(link).isSymLink())
            QTest::newRow("a link to the folder") << link + QStringLiteral("/kvaltor.ini");
#endif
    }
    void spellingsOfOneFile() {
        QFETCH(QString, spelling);
        QCOMPARE(SingleCopyGuard::guardName(spelling), SingleCopyGuard::guardName(m_file));
    }

#ifdef Q_OS_WIN
    // A subst drive reaches the folder by another letter.
    void aSubstDrive() {
        const QString drive = freeDrive();
        QVERIFY(!drive.isEmpty());
        const std::wstring target = QDir::toNativeSeparators(m_folder).toStdWString();
        // A flags value of 0 maps the drive letter onto the folder.
        QVERIFY(DefineDosDeviceW(0, reinterpret_cast<LPCWSTR>(drive.utf16()), target.c_str()));
        const bool reached = QFileInfo::exists(drive + QStringLiteral("/kvaltor.ini"));
        const QString name = SingleCopyGuard::guardName(drive + QStringLiteral("/kvaltor.ini"));
        // The mapping is removed before the skip or the comparison, so no drive letter is left
        // defined whichever way the test ends.
        DefineDosDeviceW(DDD_REMOVE_DEFINITION, reinterpret_cast<LPCWSTR>(drive.utf16()), nullptr);
        // Wine defines the drive but opens nothing through it: no program could use it there.
        if (!reached)
            QSKIP("the subst drive does not reach the folder (Wine's DefineDosDevice)");
        QCOMPARE(name, SingleCopyGuard::guardName(m_file));
    }
#endif

    void otherFilesHaveOtherGuards_data() {
        QTest::addColumn<QString>("other");
        QTest::newRow("another folder") << m_root.filePath("másik/kvaltor.ini");
        QTest::newRow("another name") << m_folder + QStringLiteral("/orarend.ini");
        // The folder does not exist, so guardName has to give a name for a path that cannot be
        // resolved on disk.
        QTest::newRow("a folder not there yet") << m_folder + QStringLiteral("/uj/kvaltor.ini");
    }
    void otherFilesHaveOtherGuards() {
        QFETCH(QString, other);
        QVERIFY(SingleCopyGuard::guardName(other) != SingleCopyGuard::guardName(m_file));
    }
};

QTEST_GUILESS_MAIN(TestGuardName)
#include "tst_guardname.moc"
