#pragma once

#include "platform/KvaltorError.h"

#include <QByteArray>
#include <QString>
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

// Unpacks every entry; throws SkinLoadError ("Loaded data is not a packed AlphaSkin file" for a
// wrong magic, a clear message for every other fault). Never allocates past the caps in the .cpp.
std::vector<PackedEntry> readPackedSkin(const QByteArray& packed);
QByteArray writePackedSkin(const std::vector<PackedEntry>& entries);
