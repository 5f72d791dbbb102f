#include "desktop/GuardPlace.h"

#include "desktop/posix/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <pwd.h>
#include <unistd.h>

namespace {
// The user's home as the system knows it, so that a start with another HOME (su, a cron job, a
// script) still finds the same folder; HOME only for a user the system does not list.
QString homeFolder() {
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_dir) {
        const QString home = QFile::decodeName(entry->pw_dir);
        if (QDir::isAbsolutePath(home) && home != QStringLiteral("/"))
            return QDir::cleanPath(home);
    }
    const QString home = qEnvironmentVariable("HOME");
    return QDir::isAbsolutePath(home) ? QDir::cleanPath(home) : QString();
}

// Every start of one user goes down the same list, in the same order, so all of them meet in
// the same folder whatever their environment: a folder of the user's own under /tmp, named after
// the user id only (not $TMPDIR: two starts with different temporary folders would not meet), and,
// when another user has taken that name first, one in the user's home, which no other user can
// take. The session's runtime folder comes last and is only taken as well where it is fit: a
// start without one (su, ssh, cron) must still meet a start that has one, and taking the shared
// places first keeps two starts from each holding one place and waiting for the other.
QList<FolderCandidate> candidateFolders() {
    QList<FolderCandidate> candidates;
    candidates.append({QStringLiteral("/tmp/kvaltor-%1").arg(::geteuid()), true});
    if (const QString home = homeFolder(); !home.isEmpty())
        candidates.append({home + QStringLiteral("/.cache/kvaltor/guard"), true});
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime))
        candidates.append({QDir::cleanPath(runtime), false});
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
