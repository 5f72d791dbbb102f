/*
 * Tests the Windows folder helpers. userConfigHome turns APPDATA into a path with forward slashes
 * and no trailing separator, and gives an empty string when APPDATA is unset or relative.
 * userSkinFolder is a fixed path. isWritableFolder probes a folder without leaving anything in it.
 */
#include "platform/FilePaths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// The user's folders as Windows names them: the roaming application data folder for the
// timetable file of a program that cannot write beside itself, c:\Skins for skins.
class TestWindowsFolders final : public QObject {
    Q_OBJECT

private slots:
    void configHomeIsAppData_data();
    void configHomeIsAppData();
    void skinsAreInTheOldPlace();
    void aFolderThatTakesAFileIsWritable();
};

void TestWindowsFolders::configHomeIsAppData_data() {
    QTest::addColumn<QByteArray>("appData");
    QTest::addColumn<QString>("expected");
    QTest::newRow("set") << QByteArray("C:\\Users\\diak\\AppData\\Roaming")
                         << u"C:/Users/diak/AppData/Roaming"_s;
    // "D:\profil\" becomes "D:/profil": the separators are turned and the trailing one is dropped.
    QTest::newRow("trailing separator") << QByteArray("D:\\profil\\") << u"D:/profil"_s;
    QTest::newRow("unset") << QByteArray() << QString();
    QTest::newRow("relative, so ignored") << QByteArray("Roaming") << QString();
}

void TestWindowsFolders::configHomeIsAppData() {
    QFETCH(QByteArray, appData);
    QFETCH(QString, expected);
    // The old value is put back before QCOMPARE, because a failing QCOMPARE returns from the
    // function at once and would leave APPDATA changed for later rows.
    const QString old = qEnvironmentVariable("APPDATA");
    if (appData.isNull())
        qunsetenv("APPDATA");
    else
        qputenv("APPDATA", appData);
    const QString home = userConfigHome();
    qputenv("APPDATA", old.toUtf8());
    QCOMPARE(home, expected);
}

void TestWindowsFolders::skinsAreInTheOldPlace() {
    QCOMPARE(userSkinFolder(), u"c:\\Skins"_s);
}

void TestWindowsFolders::aFolderThatTakesAFileIsWritable() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An existing temporary folder counts as writable and a missing one does not; the folder must
    // be empty afterwards, so whatever the probe creates it also removes.
    QVERIFY(isWritableFolder(dir.path()));
    QVERIFY(!isWritableFolder(dir.filePath(u"missing"_s)));
    // The probe leaves nothing behind.
    QVERIFY(QDir(dir.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestWindowsFolders)
#include "tst_windowsfolders.moc"
