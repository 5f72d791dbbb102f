#include "platform/text/FileReplacement.h"

#include <QDir>

#include <windows.h>

namespace FileReplacement {

// A new file takes its access rights from the folder's inherited ACLs, as a file saved there by
// any program does; there are no POSIX owner and mode bits to carry over.
void keepOwnerAndMode(const QString&, QFileDevice&) {}

// NTFS journals the rename itself, and QSaveFile has flushed the file's own buffers
// (FlushFileBuffers) before it; a folder cannot be flushed on its own.
bool syncFolderOf(const QString&, QString*) {
    return true;
}

namespace {
std::wstring nativePath(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}
} // namespace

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
