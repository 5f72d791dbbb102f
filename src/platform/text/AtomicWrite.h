#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Replaces the file at path with contents, all or nothing: the new bytes go to a temporary file
// beside it, which takes the file's place only when every byte reached the disk; the new file
// keeps the old one's owner, group and mode where the process may, and the folder is synced after
// the rename. On failure the old file is left as it was, no temporary file stays behind, and false
// is returned with the reason in *error. A failed sync of the folder is reported too, though the
// new file is then already in place. Like any replacement by rename, it breaks a hard link: the
// path gets the new file, other names keep the old one.
bool writeFileAtomically(const QString& path, const QByteArray& contents, QString* error = nullptr);

// Runs attempt until it succeeds; while it fails because another program holds the file open
// without sharing it (an editor saving, an indexer, a virus scanner: on Windows), tries again over
// about a second. Returns whether an attempt succeeded.
bool retryWhileHeld(const QString& path, const std::function<bool()>& attempt);
