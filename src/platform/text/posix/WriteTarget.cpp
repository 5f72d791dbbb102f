#include "platform/text/WriteTarget.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// As many links in a row as the kernel follows before it gives up (ELOOP).
constexpr int maxLinks = 40;

QList<QByteArray> partsOf(const QByteArray& path) {
    QList<QByteArray> parts = path.split('/');
    parts.removeAll(QByteArray());
    parts.removeAll(QByteArray("."));
    return parts;
}

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The folder above a resolved path; the root is its own.
QByteArray parentOf(const QByteArray& resolved) {
    const qsizetype slash = resolved.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : resolved.left(slash);
}

bool linkTarget(const QByteArray& link, QByteArray* target) {
    QByteArray bytes(4096, '\0');
    const ssize_t length = ::readlink(link.constData(), bytes.data(), std::size_t(bytes.size()));
    if (length <= 0 || length >= bytes.size())
        return false;
    bytes.truncate(length);
    *target = bytes;
    return true;
}

WriteTarget::Kind kindOf(mode_t mode) {
    if (S_ISREG(mode))
        return WriteTarget::Kind::File;
    if (S_ISDIR(mode))
        return WriteTarget::Kind::Folder;
    if (S_ISFIFO(mode))
        return WriteTarget::Kind::Fifo;
    if (S_ISSOCK(mode))
        return WriteTarget::Kind::Socket;
    return WriteTarget::Kind::Device;
}
} // namespace

WriteTarget writeTarget(const QString& path) {
    const auto result = [](WriteTarget::Kind kind, const QByteArray& at, int error = 0) {
        return WriteTarget{kind, QFile::decodeName(at), error};
    };
    // The path is walked one name at a time from the root, as the kernel walks it: what is
    // resolved so far holds no link, so ".." is always the real folder above.
    QList<QByteArray> todo = partsOf(QFile::encodeName(QDir::current().absoluteFilePath(path)));
    QByteArray resolved("/");
    bool lastCameFromLink = false;
    int links = 0;
    while (!todo.isEmpty()) {
        const QByteArray name = todo.takeFirst();
        const bool last = todo.isEmpty();
        if (name == "..") {
            resolved = parentOf(resolved);
            continue;
        }
        const QByteArray candidate = joined(resolved, name);
        struct stat entry {};
        if (::lstat(candidate.constData(), &entry) != 0) {
            const int error = errno;
            if (error == ENOENT && todo.isEmpty())
                return result(lastCameFromLink ? WriteTarget::Kind::DanglingLink
                                               : WriteTarget::Kind::Missing,
                              candidate);
            return result(WriteTarget::Kind::Unreachable, candidate, error);
        }
        if (S_ISLNK(entry.st_mode)) {
            struct stat folder {};
            if (::stat(resolved.constData(), &folder) != 0 ||
                !mayFollowLink(entry.st_uid, folder.st_uid, folder.st_mode, ::geteuid()))
                return result(WriteTarget::Kind::StrangersLink, candidate);
            QByteArray target;
            if (++links > maxLinks)
                return result(WriteTarget::Kind::Unreachable, candidate, ELOOP);
            if (!linkTarget(candidate, &target))
                return result(WriteTarget::Kind::Unreachable, candidate, EINVAL);
            if (target.startsWith('/'))
                resolved = "/";
            // What the link names stands where the link stood: the last name if the link was,
            // and then every name after it resolves that last one.
            todo = partsOf(target) + todo;
            lastCameFromLink = lastCameFromLink || last;
            if (todo.isEmpty()) // a link to "/" or "."
                return result(WriteTarget::Kind::Folder, resolved);
            continue;
        }
        if (!todo.isEmpty() && !S_ISDIR(entry.st_mode))
            return result(WriteTarget::Kind::Unreachable, candidate, ENOTDIR);
        resolved = candidate;
    }
    struct stat entry {};
    if (::lstat(resolved.constData(), &entry) != 0)
        return result(WriteTarget::Kind::Unreachable, resolved, errno);
    return result(kindOf(entry.st_mode), resolved);
}
