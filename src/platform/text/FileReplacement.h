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

// Whether another program holds the file open so that it cannot be replaced now (an editor, an
// indexer or a virus scanner on Windows, for a moment); false where a rename replaces a file
// whatever holds it open.
bool isHeldByAnother(const QString& path);

// What keeps the file from being replaced that the user can change, in Hungarian (the read-only
// attribute on Windows); empty when there is nothing to name.
QString obstacle(const QString& path);

} // namespace FileReplacement
