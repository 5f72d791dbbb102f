/*
 * Applies the protected-links rule to one link, and turns a WriteTarget kind into the Hungarian
 * refusal the user is shown.
 */
#include "platform/text/WriteTarget.h"

#include "platform/text/FileReplacement.h"

bool mayFollowLink(unsigned linkOwner, unsigned folderOwner, unsigned folderMode, unsigned user) {
    constexpr unsigned sticky = 01000;
    constexpr unsigned othersWrite = 0002;
    // Example: in a root-owned folder of mode 01777, a link owned by uid 1000 is followed by uid
    // 1000 but not by uid 1001. In a folder of mode 0755 any link is followed.
    const bool shared = (folderMode & sticky) && (folderMode & othersWrite);
    return !shared || linkOwner == user || linkOwner == folderOwner;
}

QString refusalOf(const WriteTarget& target) {
    switch (target.kind) {
    case WriteTarget::Kind::Missing:
    case WriteTarget::Kind::File:
        return {};
    case WriteTarget::Kind::Folder:
        return QStringLiteral("ez egy mappa; nem írom felül");
    case WriteTarget::Kind::Fifo:
        return QStringLiteral("ez egy csővezeték; nem írom felül");
    case WriteTarget::Kind::Socket:
        return QStringLiteral("ez egy foglalat (socket); nem írom felül");
    case WriteTarget::Kind::Device:
        return QStringLiteral("ez egy eszköz; nem írom felül");
    case WriteTarget::Kind::StrangersLink:
        return QStringLiteral("egy másik felhasználó hivatkozása; nem írom felül");
    case WriteTarget::Kind::DanglingLink:
        return QStringLiteral("egy sehová sem mutató hivatkozás; nem hozok létre rajta át fájlt");
    case WriteTarget::Kind::Unreachable:
        // A failed walk is worded like any other system failure, from its errno.
        return FileReplacement::systemReason(target.error);
    }
    return {};
}
