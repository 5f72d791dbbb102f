/*
 * Decides which candidate folders may hold the single-copy guard's lock and socket. privateFolders
 * walks the candidates in order and asks refusal about each one. refusal first checks that the
 * socket path fits a Unix socket address, then calls checkPrivateFolder. checkPrivateFolder may
 * create the folder through makeFolder, then inspects it with lstat for type, owner and mode. Only
 * the first fit candidate may be created; later ones are checked with creation switched off, so an
 * absent later folder is skipped rather than made.
 */
#include "desktop/posix/PrivateFolder.h"

#include "platform/Diagnostics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The folder itself mode 0700 from the start; folders above it (the user's cache folder) as the
// user's umask has them.
bool makeFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    // EEXIST counts as success because checkPrivateFolder inspects whatever is already there
    // before trusting it.
    if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST)
        return true;
    // ENOENT means a parent is missing, for example a home without .cache; the parents are made
    // and mkdir is tried once more.
    if (errno != ENOENT || !QDir().mkpath(QFileInfo(folder).absolutePath()))
        return false;
    return ::mkdir(path.constData(), 0700) == 0 || errno == EEXIST;
}
} // namespace

QString checkPrivateFolder(const FolderCandidate& candidate) {
    const QByteArray path = QFile::encodeName(candidate.path);
    if (candidate.create && !makeFolder(candidate.path))
        return QString::fromLocal8Bit(std::strerror(errno));
    struct stat info = {};
    // lstat: a symbolic link is refused, not followed; whoever made it chose where it points.
    if (::lstat(path.constData(), &info) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("a symbolic link");
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("not a folder");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("owned by user %1").arg(info.st_uid);
    // The 07777 mask keeps the setuid, setgid and sticky bits as well, so any of them refuses the
    // folder, as group or world access does: 0755 reads "mode 0755, not 0700".
    if ((info.st_mode & 07777) != 0700)
        return QStringLiteral("mode %1, not 0700").arg(info.st_mode & 07777, 4, 8, QChar(u'0'));
    return {};
}

namespace {
QString refusal(const FolderCandidate& candidate, int nameLength) {
    // The 1 is the '/' before the name, and the strict comparison leaves room for the terminating
    // NUL. nameLength counts QString characters, not encoded bytes. Example: "/tmp/kvaltor-1000"
    // is 17 bytes, plus 1, plus "x.socket" (8), gives 26, well under Linux's 108.
    const qsizetype socketPath = QFile::encodeName(candidate.path).size() + 1 + nameLength;
    return socketPath < qsizetype(sizeof(sockaddr_un::sun_path))
               ? checkPrivateFolder(candidate)
               : QStringLiteral("path too long for a socket");
}
} // namespace

QStringList privateFolders(const QList<FolderCandidate>& candidates, int nameLength) {
    QStringList folders;
    for (const FolderCandidate& candidate : candidates) {
        // Once a folder is chosen, later candidates are neither created nor reported when refused.
        if (!folders.isEmpty()) {
            if (refusal({candidate.path, false}, nameLength).isEmpty())
                folders.append(candidate.path);
            continue;
        }
        const QString why = refusal(candidate, nameLength);
        if (why.isEmpty())
            folders.append(candidate.path);
        else
            diagnose(QStringLiteral("not using %1 for the single-copy guard: %2")
                         .arg(candidate.path, why));
    }
    return folders;
}
