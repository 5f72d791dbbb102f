#pragma once

#include <QString>

class QFile;

// What stands at a file's path, as far as reading it and replacing it go.
enum class PathKind {
    Missing,       // nothing there (or a link to nothing, one we may follow)
    File,          // a plain file, reached through links we may follow
    NotAFile,      // a folder, a device, a pipe or a socket
    StrangersLink, // a link another user put into a shared folder
};
PathKind pathKind(const QString& path);

// The kernel's rule for protected symbolic links, kept by the program itself, since resolving a
// link by name (as a save through a temporary file does) bypasses the kernel's check: in a folder
// everyone may write to and only owners may delete from (sticky), a link is followed only when it
// belongs to the user who follows it or to the folder's owner. Modes are POSIX mode bits.
bool mayFollowLink(unsigned linkOwner, unsigned folderOwner, unsigned folderMode, unsigned user);

// Opens the file for reading, never waiting on what a pipe or a device put there since the path
// was looked at would hold back; false for anything but a plain file.
bool openPlainFileForReading(QFile& file);
