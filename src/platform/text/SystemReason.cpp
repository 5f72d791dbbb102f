/*
 * Turns an errno value into a short Hungarian reason for messages about failed writes and folder
 * creation. The common disk, permission, path and resource errors each get their own phrase.
 */
#include "platform/text/FileReplacement.h"

#include <cerrno>
#include <cstring>

// One table for both systems: MinGW's C library gives the same errno values for what Windows
// reports, and lacks a few of the POSIX ones, which are then left out.
namespace FileReplacement {

QString systemReason(int errnum) {
    switch (errnum) {
    case ENOSPC:
        return QStringLiteral("a lemez megtelt");
#ifdef EDQUOT
    // EDQUOT and ETXTBSY are not defined by every C library, so their cases exist only where the
    // macro does.
    case EDQUOT:
        return QStringLiteral("elfogyott a felhasználó lemezkvótája");
#endif
    case EFBIG:
        return QStringLiteral("a fájl nagyobb lenne, mint amekkorát írhatok");
    case EACCES:
    // EACCES and EPERM read the same to the user, since both refuse the operation for lack of
    // rights.
    case EPERM:
        return QStringLiteral("nincs jogosultság");
    case EROFS:
        return QStringLiteral("csak olvasható");
    case ENAMETOOLONG:
        return QStringLiteral("a név túl hosszú");
    case ENOENT:
        return QStringLiteral("a mappa nem létezik");
    case ENOTDIR:
        return QStringLiteral("az útvonal egy része nem mappa");
    case EISDIR:
        return QStringLiteral("ez egy mappa");
    case EEXIST:
        return QStringLiteral("már létezik valami ezen a néven");
    case ELOOP:
        return QStringLiteral("túl sok hivatkozás követi egymást");
    case EIO:
        return QStringLiteral("az eszköz olvasási vagy írási hibát jelzett");
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return QStringLiteral("a fájl foglalt");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("túl sok a megnyitott fájl");
    case ENOMEM:
        return QStringLiteral("elfogyott a memória");
    case EXDEV:
        return QStringLiteral("a név másik fájlrendszerre mutat");
    case EINVAL:
        return QStringLiteral("a rendszer érvénytelennek tartja a kérést");
    // Any other number falls back on strerror's text, decoded from the local 8-bit encoding and
    // placed inside a generic phrase. That text follows the C library's language, not necessarily
    // Hungarian.
    default:
        return QStringLiteral("a rendszer hibája (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(errnum)));
    }
}

} // namespace FileReplacement
