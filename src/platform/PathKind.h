#pragma once

#include "platform/text/WriteTarget.h"

#include <QString>

class QFile;

// What stands at a file's path, as far as reading it goes (what may be written: WriteTarget.h).
enum class PathKind {
    Missing,       // nothing there (or a link to nothing, one we may follow to read)
    File,          // a plain file, reached through links we may follow
    NotAFile,      // a folder, a device, a pipe or a socket
    StrangersLink, // a link another user put into a shared folder
};
PathKind pathKind(const QString& path);

// Opens the file for reading, never waiting on what a pipe or a device put there since the path
// was looked at would hold back; false for anything but a plain file.
bool openPlainFileForReading(QFile& file);
