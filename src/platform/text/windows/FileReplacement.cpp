#include "platform/text/FileReplacement.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <windows.h>

namespace FileReplacement {

namespace {
std::wstring nativePath(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}
} // namespace

// A new file takes its access rights from the folder's inherited ACLs, as a file saved there by
// any program does; there are no POSIX owner and mode bits to carry over. NTFS journals the
// rename itself, and QSaveFile has flushed the file's own buffers (FlushFileBuffers) before it; a
// folder cannot be flushed on its own.
bool replace(const QString& resolvedPath, const QByteArray& contents, bool mayReplace,
             QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!mayReplace && QFileInfo::exists(resolvedPath))
        return fail(QStringLiteral("már létezik valami ezen a néven"));
    QSaveFile file(resolvedPath);
    // Unbuffered, so that every write happens inside write() and its failure is seen there: a
    // buffered QSaveFile defers a short write to the flush inside commit(), whose failure it does
    // not count, and renames the cut file over the good one.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         file.write(contents) == contents.size() && file.flush() &&
                         file.error() == QFileDevice::NoError;
    if (written && file.commit())
        return true;
    if (file.isOpen())
        file.cancelWriting(); // the temporary file goes with the object
    const QString why = obstacle(resolvedPath);
    if (!why.isEmpty())
        return fail(why);
    // A write cut short by a full disk returns a short count but sets no error.
    if (written || file.error() == QFileDevice::NoError)
        return fail(systemReason(ENOSPC));
    return fail(file.error() == QFileDevice::OpenError
                    ? QStringLiteral("nem hozható létre: %1").arg(file.errorString())
                    : QStringLiteral("a rendszer hibája (%1)").arg(file.errorString()));
}

// The replacement renames over the file, which needs it opened for deletion: a program that
// opened it without sharing that (dwShareMode 0) makes the open, and the rename, fail.
bool isHeldByAnother(const QString& path) {
    const HANDLE handle = CreateFileW(nativePath(path).c_str(), DELETE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return false;
    }
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

QString obstacle(const QString& path) {
    const DWORD attributes = GetFileAttributesW(nativePath(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return QStringLiteral("a fájl „Csak olvasható” jelölésű");
    if (isHeldByAnother(path))
        return QStringLiteral("egy másik program megnyitva tartja");
    return {};
}

} // namespace FileReplacement
