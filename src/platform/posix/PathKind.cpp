/*
 * Classifies a path for reading with the same link walk the writer uses, and opens only plain
 * files. Missing, dangling and unreachable paths all count as absent; folders, pipes, sockets and
 * devices count as not a file.
 */
#include "platform/PathKind.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PathKind pathKind(const QString& path) {
    // Walked as for a write, so that reading and writing judge each link alike.
    switch (writeTarget(path).kind) {
    case WriteTarget::Kind::File:
        return PathKind::File;
    case WriteTarget::Kind::StrangersLink:
        return PathKind::StrangersLink;
    case WriteTarget::Kind::Missing:
    case WriteTarget::Kind::DanglingLink:
    case WriteTarget::Kind::Unreachable:
        return PathKind::Missing;
    case WriteTarget::Kind::Folder:
    case WriteTarget::Kind::Fifo:
    case WriteTarget::Kind::Socket:
    case WriteTarget::Kind::Device:
        break;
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
    // The type is checked on the descriptor already open, so the file read is the one that was
    // checked; blocking mode is then restored so that reads of the plain file wait normally.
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
