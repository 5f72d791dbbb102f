#include "platform/text/FileReplacement.h"

namespace FileReplacement {

// A new file takes its access rights from the folder's inherited ACLs, as a file saved there by
// any program does; there are no POSIX owner and mode bits to carry over.
void keepOwnerAndMode(const QString&, QFileDevice&) {}

// NTFS journals the rename itself, and QSaveFile has flushed the file's own buffers
// (FlushFileBuffers) before it; a folder cannot be flushed on its own.
bool syncFolderOf(const QString&, QString*) {
    return true;
}

} // namespace FileReplacement
