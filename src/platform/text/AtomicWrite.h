#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What the writer means to do at the path.
enum class WriteIntent {
    Create,  // make a new file: whatever is there by now is kept
    Replace, // replace the plain file there, or make it where nothing is
};

// The one way the program writes a file (the timetable file, an export, the recovery file, the
// start-at-login entry, anything later). What stands at the path is judged first (WriteTarget.h):
// another user's link in a shared sticky folder is not followed, a link to nothing is never
// followed to make a file, and a pipe, a socket, a device or a folder is neither opened nor
// replaced. Then the file is replaced all or nothing: the new bytes go to a temporary file beside
// the real one (links resolved), which takes its place only when every byte reached the disk,
// keeping the old file's owner, group and mode where the process may; the folder is synced after
// the rename. On failure the old file is left as it was, no temporary file stays behind, and false
// is returned with the reason in Hungarian in *error. Like any replacement by rename, it breaks a
// hard link: the path gets the new file, other names keep the old one.
bool writeFileAtomically(const QString& path, const QByteArray& contents, QString* error = nullptr,
                         WriteIntent intent = WriteIntent::Replace);

// Who may look into a folder the program makes.
enum class FolderAccess {
    AsUmask, // as the user's umask has it, like any folder the user makes
    Private, // the user alone (0700): it holds private state
};

// Makes the folder and any missing folder above it, each with the access given; a private folder
// that is the user's own and exists already is made private too. False with the reason in
// Hungarian in *error.
bool makeFolders(const QString& folder, FolderAccess access, QString* error = nullptr);

// The message a failed write is shown with: what failed, and why.
QString writeFailure(const QString& path, const QString& reason);

// Runs attempt until it succeeds; while it fails because another program holds the file open
// without sharing it (an editor saving, an indexer, a virus scanner: on Windows), tries again over
// about a second. Returns whether an attempt succeeded.
bool retryWhileHeld(const QString& path, const std::function<bool()>& attempt);
