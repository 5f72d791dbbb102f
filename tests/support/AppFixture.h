#pragma once

#include "Resources.h"
#include "app/RecoveryFile.h"
#include "app/TForm1.h"
#include "platform/FilePaths.h"
#include "support/ErrorBoxRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <optional>

// What the tests of the whole window share, as a member of the test object (made after the
// application): the program's resources; its timetable file, beside the test's executable as the
// program keeps it, gone before the first test and after the last; the user's state folder (where
// the recovery files go) in a temporary folder of the test's own, never the developer's; and the
// error boxes recorded instead of shown, unless the test wants the real ones.
class AppFixture final {
public:
    enum class Boxes { Recorded, Shown };

    explicit AppFixture(Boxes boxes = Boxes::Recorded) {
        initKvaltorResources();
        if (!m_state.isValid())
            qFatal("no temporary folder for the user's state");
        const QByteArray state = QDir::toNativeSeparators(m_state.path()).toLocal8Bit();
        qputenv("XDG_STATE_HOME", state);
        qputenv("LOCALAPPDATA", state);
        if (boxes == Boxes::Recorded)
            errorBoxes.emplace();
        removeFiles();
    }
    ~AppFixture() { removeFiles(); }
    AppFixture(const AppFixture&) = delete;
    AppFixture& operator=(const AppFixture&) = delete;

    // A clean slate for the next test: no file (nor a folder by its name), no recovery file, no
    // boxes recorded.
    void freshStart() {
        if (errorBoxes)
            errorBoxes->boxes.clear();
        removeFiles();
    }

    // For the cleanup() of a test case where no test expects a box.
    void verifyNoBoxShown() {
        const QStringList shown = errorBoxes->takeLines();
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'\n')));
    }

    const QString& path() const { return m_path; }
    void writeFile(const QByteArray& bytes) const {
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

    // Runs the event loop until something ends the program (as the close sequence does), for two
    // seconds at the most; the loop's exit status, 1 when the time ran out.
    static int runUntilTheEnd() {
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        timeout.start(2000);
        return QCoreApplication::exec();
    }
    // Runs the close sequence inside a real event loop; true when it ended the program.
    static bool closeEndsProgram(TForm1& form) {
        QTimer::singleShot(0, &form, [&form] { form.requestClose(); });
        return runUntilTheEnd() == 0;
    }

    std::optional<ErrorBoxRecorder> errorBoxes;

private:
    void removeFiles() const {
        QFile::remove(m_path);
        QDir().rmdir(m_path);
        QFile::remove(recoveryPath());
    }

    QTemporaryDir m_state;
    QString m_path = timetableFilePath();
};
