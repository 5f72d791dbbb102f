#include "platform/text/FileReplacement.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileReplacement {
namespace {
// A change the process may not make (another owner without root, a group it is not in) leaves
// the new file as created: still readable and writable by the one who saved it.
void mayFail(int) {}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// Gives the new file the owner, group and mode of the plain file it will replace, each where the
// process may (root saving a user's file gives it back to the user).
void keepOwnerAndMode(const struct stat& old, int fd) {
    struct stat created {};
    if (::fstat(fd, &created) != 0)
        return;
    // One at a time, so that a group the process may give is given even where the owner is not.
    if (created.st_uid != old.st_uid)
        mayFail(::fchown(fd, old.st_uid, static_cast<gid_t>(-1)));
    if (created.st_gid != old.st_gid)
        mayFail(::fchown(fd, static_cast<uid_t>(-1), old.st_gid));
    // A change of owner clears the set-id bits; the whole old mode comes back where it may.
    mayFail(::fchmod(fd, old.st_mode & 07777));
}

// A new name beside the file, made by this call alone (O_EXCL), with the umask's mode.
int createBeside(const QByteArray& folder, QByteArray* temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temp = folder + "/.kvaltor-" +
                QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        const int fd =
            ::open(temp->constData(),
                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, const QByteArray& contents) {
    const char* data = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

int retried(const std::function<int()>& call) {
    int result = 0;
    do {
        result = call();
    } while (result != 0 && errno == EINTR);
    return result;
}

// Renames without replacing what is there; where the file system cannot say so in one step, looks
// first.
bool renameNew(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    struct stat there {};
    if (::lstat(to.constData(), &there) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

// After the rename: writes the folder's entry to disk, so that a power loss cannot bring back the
// old file. Some file systems cannot sync a folder and say so; only a failed write is a failure.
int syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0; // a folder one may write but not read: the rename stands, unsynced
    const int result = retried([fd] { return ::fsync(fd); });
    const int reason = errno;
    ::close(fd);
    if (result == 0 || reason == EINVAL || reason == ENOTSUP || reason == EROFS)
        return 0;
    return reason;
}
} // namespace

bool replace(const QString& resolvedPath, const QByteArray& contents, bool mayReplace,
             QString* error) {
    const QByteArray target = QFile::encodeName(resolvedPath);
    const QByteArray folder = folderOf(target);
    const auto fail = [error](int reason) {
        if (error)
            *error = systemReason(reason);
        return false;
    };
    QByteArray temp;
    const int fd = createBeside(folder, &temp);
    if (fd < 0)
        return fail(errno);
    struct stat old {};
    const bool replacing = ::lstat(target.constData(), &old) == 0;
    if (replacing && (!mayReplace || !S_ISREG(old.st_mode))) {
        ::close(fd);
        ::unlink(temp.constData());
        return fail(EEXIST);
    }
    if (replacing)
        keepOwnerAndMode(old, fd);
    bool ok = writeAll(fd, contents) && retried([fd] { return ::fsync(fd); }) == 0;
    int reason = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (ok) {
        ok = mayReplace ? ::rename(temp.constData(), target.constData()) == 0
                        : renameNew(temp, target);
        reason = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        return fail(reason);
    }
    if (const int synced = syncFolder(folder); synced != 0)
        return fail(synced);
    return true;
}

// A rename replaces the name whoever has the old file open, and the mode bits of a file do not
// keep its folder's owner from replacing it.
bool isHeldByAnother(const QString&) {
    return false;
}

QString obstacle(const QString&) {
    return {};
}

} // namespace FileReplacement
