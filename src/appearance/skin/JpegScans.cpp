#include "appearance/skin/JpegScans.h"

namespace {
constexpr unsigned char markerPrefix = 0xFF;
constexpr unsigned char startOfImage = 0xD8;
constexpr unsigned char endOfImage = 0xD9;
constexpr unsigned char startOfScan = 0xDA;

// Markers without a length: restart markers and TEM.
bool standsAlone(unsigned char marker) {
    return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}
} // namespace

int jpegScanCount(QByteArrayView data, int stopAfter) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const qsizetype size = data.size();
    if (size < 2 || bytes[0] != markerPrefix || bytes[1] != startOfImage)
        return 0;
    int scans = 0;
    qsizetype pos = 2;
    while (pos + 1 < size) {
        if (bytes[pos] != markerPrefix) { // stray bytes between segments: look for the next
            ++pos;
            continue;
        }
        const unsigned char marker = bytes[pos + 1];
        if (marker == markerPrefix) { // fill byte
            ++pos;
            continue;
        }
        if (marker == endOfImage)
            break;
        if (standsAlone(marker) || marker == 0) {
            pos += 2;
            continue;
        }
        if (pos + 3 >= size)
            break;
        const qsizetype length = (qsizetype(bytes[pos + 2]) << 8) | bytes[pos + 3];
        pos += 2 + length;
        if (marker != startOfScan)
            continue;
        if (++scans > stopAfter)
            break;
        // The entropy-coded data runs to the next marker: FF followed by neither a stuffed 00
        // nor a restart marker.
        while (pos + 1 < size &&
               !(bytes[pos] == markerPrefix && bytes[pos + 1] != 0 && !standsAlone(bytes[pos + 1])))
            ++pos;
    }
    return scans;
}
