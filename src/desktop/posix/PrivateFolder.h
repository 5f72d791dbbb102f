#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A folder where the guard's lock and socket are safe from other users.
struct FolderCandidate {
    QString path;
    // Made (mode 0700) when missing; otherwise it must exist already, as the session's runtime
    // folder does.
    bool create = false;
};

// Empty when the folder is fit: a real folder (no symbolic link), owned by this user, mode 0700.
// Otherwise why not. Anything else at the path is left as it is: another user's folder or file
// there could switch the guard off or take its name first.
QString checkPrivateFolder(const FolderCandidate& candidate);

// The first fit candidate, made when missing, followed by each later one that is fit already; only
// candidates whose path leaves room for a socket name of nameLength characters count. Empty when
// none is fit; each candidate refused before the first fit one is named on stderr with the reason.
// The later ones matter because the choice can differ from start to start (another user gives
// the name in /tmp up again while a copy runs from the cache folder): a copy locks them as well.
QStringList privateFolders(const QList<FolderCandidate>& candidates, int nameLength);
