#include "desktop/GuardIdentity.h"

#include <QDir>
#include <QFileInfo>
#include <windows.h>

namespace {
std::wstring native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

// The long name of an existing file or folder (a short 8.3 name is only another spelling).
QString longName(const QString& path) {
    const std::wstring shortPath = native(path);
    const DWORD length = GetLongPathNameW(shortPath.c_str(), nullptr, 0);
    if (length == 0)
        return QFileInfo(path).fileName();
    std::wstring result(length, L'\0');
    const DWORD written = GetLongPathNameW(shortPath.c_str(), result.data(), length);
    if (written == 0 || written >= length)
        return QFileInfo(path).fileName();
    result.resize(written);
    return QFileInfo(QDir::fromNativeSeparators(QString::fromStdWString(result))).fileName();
}
} // namespace

QString guardIdentity(const QString& path) {
    // The names below the nearest existing folder: the file itself, and in the configuration
    // folder before the first save its folder too.
    QString folder = QFileInfo(path).absolutePath();
    QString rest = QFileInfo(path).exists() ? longName(path) : QFileInfo(path).fileName();
    while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot()) {
        rest = QFileInfo(folder).fileName() + u'/' + rest;
        folder = QFileInfo(folder).absolutePath();
    }
    // Windows compares names without regard to case, whatever their spelling.
    rest = rest.toCaseFolded();
    // The folder as the file system knows it, whichever way it was reached: the volume's serial
    // number and the folder's index on it.
    const HANDLE handle = CreateFileW(native(folder).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION information = {};
    const bool known =
        handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &information);
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    if (!known)
        return QDir::cleanPath(folder + u'/' + rest).toCaseFolded();
    const quint64 index = (quint64(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return QStringLiteral("%1:%2/%3")
        .arg(information.dwVolumeSerialNumber, 8, 16, QChar(u'0'))
        .arg(index, 16, 16, QChar(u'0'))
        .arg(rest);
}
