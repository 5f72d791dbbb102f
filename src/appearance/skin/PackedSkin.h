#pragma once

#include "platform/text/KvaltorError.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The packed skin format: magic "ASzf", a 32-bit little-endian signed entry count, then entries of
// (name length, name bytes, unpacked size, zlib stream inflating to exactly that size).
struct PackedEntry {
    QString name; // 8-bit name, decoded as Windows-1250
    QByteArray data;
};

class SkinLoadError final : public KvaltorError {
public:
    using KvaltorError::KvaltorError;
};

// Limits that keep a hostile or damaged skin from making us allocate without bound. The three
// built-in skins hold 3 or 4 entries of under 400 KiB each, so these leave ample room.
namespace PackedSkinLimits {
inline constexpr int maxEntries = 1024;
inline constexpr int maxNameBytes = 256;
inline constexpr qint64 maxEntryBytes = 32 * 1024 * 1024;  // one unpacked entry
inline constexpr qint64 maxTotalBytes = 64 * 1024 * 1024;  // all unpacked entries together
inline constexpr qint64 maxPackedBytes = 80 * 1024 * 1024; // the packed input itself
} // namespace PackedSkinLimits

// Unpacks every entry; throws SkinLoadError ("Loaded data is not a packed AlphaSkin file" for a
// wrong magic, a clear message for every other fault). Never allocates past the limits above.
std::vector<PackedEntry> readPackedSkin(const QByteArray& packed);
// Packs the entries in the given order, each compressed at the best zlib level; throws
// SkinLoadError for what readPackedSkin would refuse (limits, names outside Windows-1250).
QByteArray writePackedSkin(const std::vector<PackedEntry>& entries);

// Reads a skin file from disk: a regular file (a link to one is followed), never a device, FIFO or
// socket, and never more than maxBytes, so a file of any declared size is refused by its size
// before anything is allocated for it. nullopt when the file is larger than maxBytes; throws
// SkinLoadError when it is no regular file or cannot be read.
std::optional<QByteArray> readSkinFile(const QString& path, qint64 maxBytes);
