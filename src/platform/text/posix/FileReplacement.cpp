#include "platform/text/FileReplacement.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileReplacement {
namespace {
// A change the process may not make (another owner without root, a group it is not in) leaves
// the new file as created: still readable and writable by the one who saved it.
void mayFail(int) {}
} // namespace

void keepOwnerAndMode(const QString& replacedPath, QFileDevice& newFile) {
    struct stat old {};
    struct stat created {};
    const int fd = newFile.handle();
    if (fd < 0 || ::stat(QFile::encodeName(replacedPath).constData(), &old) != 0 ||
        !S_ISREG(old.st_mode) || ::fstat(fd, &created) != 0)
        return;
    // One at a time, so that a group the process may give is given even where the owner is not.
    if (created.st_uid != old.st_uid)
        mayFail(::fchown(fd, old.st_uid, static_cast<gid_t>(-1)));
    if (created.st_gid != old.st_gid)
        mayFail(::fchown(fd, static_cast<uid_t>(-1), old.st_gid));
    // A change of owner clears the set-id bits; the whole old mode comes back where it may.
    mayFail(::fchmod(fd, old.st_mode & 07777));
}

bool syncFolderOf(const QString& path, QString* error) {
    // QSaveFile writes through a symbolic link to its target, whose folder took the rename.
    const QFileInfo info(path);
    const QString target = info.canonicalFilePath();
    const QString folder = QFileInfo(target.isEmpty() ? info.absoluteFilePath() : target).path();
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true; // a folder one may write but not read: the rename stands, unsynced
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    const int reason = errno;
    ::close(fd);
    // Some file systems cannot sync a folder and say so; only a failed write is a failure.
    if (result == 0 || reason == EINVAL || reason == ENOTSUP || reason == EROFS)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(reason));
    return false;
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
