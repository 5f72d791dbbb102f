#pragma once

#include <QByteArray>
#include <QString>

// How one file takes another's place under its name, for writeFileAtomically (AtomicWrite.h),
// which has already judged what stands at the path.
namespace FileReplacement {

// Writes contents to a new file beside resolvedPath (a path without links) and renames it into
// place, all or nothing: over a plain file only when mayReplace, never over anything else. The new
// file keeps the old one's owner, group and mode where the process may; a new file gets what the
// user's umask leaves of rw for all. The folder is synced after the rename. On failure nothing
// stays behind and *error holds the reason in Hungarian; a failed sync of the folder is reported
// too, though the new file is then already in place.
bool replace(const QString& resolvedPath, const QByteArray& contents, bool mayReplace,
             QString* error);

// Whether another program holds the file open so that it cannot be replaced now (an editor, an
// indexer or a virus scanner on Windows, for a moment); false where a rename replaces a file
// whatever holds it open.
bool isHeldByAnother(const QString& path);

// What keeps the file from being replaced that the user can change, in Hungarian (the read-only
// attribute on Windows); empty when there is nothing to name.
QString obstacle(const QString& path);

// The system's reason for a failure (an errno value) in Hungarian words.
QString systemReason(int errnum);

} // namespace FileReplacement
