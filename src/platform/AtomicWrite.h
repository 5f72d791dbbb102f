#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with contents, all or nothing: the new bytes go to a temporary file
// beside it, which takes the file's place only when every byte reached the disk. On failure the
// old file is left as it was, no temporary file stays behind, and false is returned with the
// reason in *error.
bool writeFileAtomically(const QString& path, const QByteArray& contents, QString* error = nullptr);
