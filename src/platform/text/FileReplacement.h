#pragma once

#include <QString>

class QFileDevice;

// What replacing a file by a new one under its name needs beyond QSaveFile, which keeps the
// permission bits but not the owner, and renames without making the rename itself lasting.
namespace FileReplacement {

// Gives the new file, still open and not yet renamed, the owner, group and mode of the file it
// will replace, each where the process may (root saving a user's file gives it back to the user).
// Nothing changes for a file that does not exist yet.
void keepOwnerAndMode(const QString& replacedPath, QFileDevice& newFile);

// After the rename: writes the folder's entry to disk, so that a power loss cannot bring back the
// old file. False, with the reason in *error, when the disk reports a failure.
bool syncFolderOf(const QString& path, QString* error);

} // namespace FileReplacement
