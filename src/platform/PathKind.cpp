/*
 * Refuses a link in a sticky, world-writable folder unless the user or the folder's owner owns it.
 */
#include "platform/PathKind.h"

bool mayFollowLink(unsigned linkOwner, unsigned folderOwner, unsigned folderMode, unsigned user) {
    constexpr unsigned sticky = 01000;
    constexpr unsigned othersWrite = 0002;
    const bool shared = (folderMode & sticky) && (folderMode & othersWrite);
    return !shared || linkOwner == user || linkOwner == folderOwner;
}
