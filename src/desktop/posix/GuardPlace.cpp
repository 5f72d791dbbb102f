#include "desktop/GuardPlace.h"

#include "desktop/posix/PrivateFolder.h"

#include <QDir>
#include <unistd.h>

namespace {
// Every start of one user goes down the same list, so all of them meet in the same folder: the
// session's runtime folder (private by its definition, checked all the same), a folder of the
// user's own under /tmp, and, when another user has taken that name first, one in the user's
// cache folder, which no other user can take.
QList<FolderCandidate> candidateFolders() {
    QList<FolderCandidate> candidates;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime))
        candidates.append({QDir::cleanPath(runtime), false});
    // Fixed, not $TMPDIR: two starts with different temporary folders would not meet.
    candidates.append({QStringLiteral("/tmp/kvaltor-%1").arg(::geteuid()), true});
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache)) {
        const QString home = qEnvironmentVariable("HOME");
        cache = QDir::isAbsolutePath(home) ? home + QStringLiteral("/.cache") : QString();
    }
    if (!cache.isEmpty())
        candidates.append({QDir::cleanPath(cache + QStringLiteral("/kvaltor/guard")), true});
    return candidates;
}
} // namespace

QList<GuardPlace> guardPlaces(const QString& name) {
    const QString lockFile = name + QStringLiteral(".lock");
    const QString socket = name + QStringLiteral(".socket");
    QList<GuardPlace> places;
    // Only the socket's path has a length limit.
    for (const QString& folder : privateFolders(candidateFolders(), int(socket.size())))
        places.append({QDir(folder).filePath(lockFile), QDir(folder).filePath(socket)});
    return places;
}
