#pragma once

#include <QString>

// The kernel's rule for protected symbolic links, kept by the program itself, since resolving a
// link by name (as a save through a temporary file does) bypasses the kernel's check, and some
// systems switch the check off: in a folder everyone may write to and only owners may delete from
// (sticky), a link is followed only when it belongs to the user who follows it or to the folder's
// owner. Modes are POSIX mode bits.
bool mayFollowLink(unsigned linkOwner, unsigned folderOwner, unsigned folderMode, unsigned user);

// What stands at a path the program means to write, found as the kernel walks the path (a link's
// ".." is taken from the folder the link really lies in), with the rule above kept for every link
// on the way, not only the last.
struct WriteTarget {
    enum class Kind {
        Missing,       // nothing there yet, reached without a link at the end
        File,          // a plain file
        Folder,        // a folder
        Fifo,          // a pipe
        Socket,        // a socket
        Device,        // a character or block device
        StrangersLink, // a link another user put into a shared folder, not followed
        DanglingLink,  // a link to nothing: a file is never created through it
        Unreachable,   // the walk failed: the reason is in error
    };
    Kind kind = Kind::Missing;
    QString path;  // where the file is, or would be made: every link resolved
    int error = 0; // Unreachable: the system's error number
};
WriteTarget writeTarget(const QString& path);

// Why nothing may be written at such a target, in Hungarian; empty for Missing and File.
QString refusalOf(const WriteTarget& target);
