#include "platform/PathKind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// As many links in a row as the kernel follows before it gives up (ELOOP).
constexpr int maxLinks = 40;

QString linkTarget(const QByteArray& link) {
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlink(link.constData(), target.data(), std::size_t(target.size()));
    if (length <= 0 || length >= target.size())
        return {};
    target.truncate(length);
    return QFile::decodeName(target);
}
} // namespace

PathKind pathKind(const QString& path) {
    // Each link on the way is judged by the folder it lies in, as the kernel does.
    QString current = QFileInfo(path).absoluteFilePath();
    for (int links = 0; links <= maxLinks; ++links) {
        const QByteArray native = QFile::encodeName(current);
        struct stat entry {};
        if (::lstat(native.constData(), &entry) != 0)
            return PathKind::Missing;
        if (!S_ISLNK(entry.st_mode))
            return S_ISREG(entry.st_mode) ? PathKind::File : PathKind::NotAFile;
        const QString folder = QFileInfo(current).absolutePath();
        struct stat folderEntry {};
        if (::stat(QFile::encodeName(folder).constData(), &folderEntry) != 0 ||
            !mayFollowLink(entry.st_uid, folderEntry.st_uid, folderEntry.st_mode, ::geteuid()))
            return PathKind::StrangersLink;
        const QString target = linkTarget(native);
        if (target.isEmpty())
            return PathKind::NotAFile;
        current = QDir::cleanPath(QDir(folder).absoluteFilePath(target));
    }
    return PathKind::NotAFile;
}

bool openPlainFileForReading(QFile& file) {
    // Without O_NONBLOCK, opening a pipe waits for a writer, maybe forever.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
