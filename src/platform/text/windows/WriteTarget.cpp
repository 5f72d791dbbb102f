#include "platform/text/WriteTarget.h"

#include <QFileInfo>

#include <cerrno>

// No sticky shared folders here, and a reparse point is the file system's business: only the kind
// of what is there counts. A name that is no file (a folder, a device such as NUL or CON) is not
// written.
WriteTarget writeTarget(const QString& path) {
    const QFileInfo info(path);
    const QString absolute = info.absoluteFilePath();
    if (info.isSymLink() && !info.exists())
        return {WriteTarget::Kind::DanglingLink, absolute, 0};
    if (!info.exists()) {
        // The folder it would go in must be one, as on POSIX.
        const QFileInfo folder(info.absolutePath());
        if (!folder.exists())
            return {WriteTarget::Kind::Unreachable, absolute, ENOENT};
        if (!folder.isDir())
            return {WriteTarget::Kind::Unreachable, absolute, ENOTDIR};
        return {WriteTarget::Kind::Missing, absolute, 0};
    }
    if (info.isDir())
        return {WriteTarget::Kind::Folder, absolute, 0};
    return {info.isFile() ? WriteTarget::Kind::File : WriteTarget::Kind::Device, absolute, 0};
}
