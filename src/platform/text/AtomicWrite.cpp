#include "platform/text/AtomicWrite.h"

#include "platform/text/FileReplacement.h"
#include "platform/text/WriteTarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <cerrno>

namespace {
// A file another program holds open for a moment is tried again over about a second.
constexpr int heldRetries = 5;
constexpr int heldRetryMs = 200;
} // namespace

namespace {
// The pause between two tries: on the program's own thread a timer's wait, so that the window
// still paints while the other program lets go (what the user does waits until then); elsewhere
// (a tool without an application, the exit hook) a plain sleep.
void pauseBeforeRetry() {
    const QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() != application->thread()) {
        QThread::msleep(heldRetryMs);
        return;
    }
    QEventLoop wait;
    QTimer::singleShot(heldRetryMs, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

bool retryWhileHeld(const QString& path, const std::function<bool()>& attempt) {
    for (int retry = 0;; ++retry) {
        if (attempt())
            return true;
        if (retry == heldRetries || !FileReplacement::isHeldByAnother(path))
            return false;
        pauseBeforeRetry();
    }
}

bool writeFileAtomically(const QString& path, const QByteArray& contents, QString* error,
                         WriteIntent intent) {
    const WriteTarget target = writeTarget(path);
    QString refusal = refusalOf(target);
    if (refusal.isEmpty() && intent == WriteIntent::Create &&
        target.kind != WriteTarget::Kind::Missing)
        refusal = FileReplacement::systemReason(EEXIST);
    if (!refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    const bool mayReplace = intent == WriteIntent::Replace;
    return retryWhileHeld(target.path, [&] {
        return FileReplacement::replace(target.path, contents, mayReplace, error);
    });
}

bool makeFolders(const QString& folder, FolderAccess access, QString* error) {
    const QFileDevice::Permissions privateAccess =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    const QFileInfo info(absolute);
    if (info.isDir()) {
        if (access == FolderAccess::Private)
            QFile::setPermissions(absolute, privateAccess);
        return true;
    }
    if (!info.exists() && !makeFolders(info.absolutePath(), access, error))
        return false;
    const bool made = access == FolderAccess::Private ? QDir().mkdir(absolute, privateAccess)
                                                      : QDir().mkdir(absolute);
    if (made || QFileInfo(absolute).isDir())
        return true;
    if (error)
        *error = FileReplacement::systemReason(info.exists() ? ENOTDIR : errno);
    return false;
}

QString writeFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Nem sikerült írni: %1: %2").arg(QDir::toNativeSeparators(path), reason);
}
