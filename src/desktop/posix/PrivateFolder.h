#pragma once

#include <QList>
#include <QString>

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

// The first fit candidate whose path leaves room for a socket name of nameLength characters;
// empty when none is. Each refused candidate is named on stderr with the reason.
QString choosePrivateFolder(const QList<FolderCandidate>& candidates, int nameLength);
