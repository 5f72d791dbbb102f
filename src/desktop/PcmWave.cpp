/*
 * readPcmWave checks the 12-byte RIFF/WAVE header, then walks the chunks, each an 8-byte header of
 * id and little-endian size followed by its body. A "fmt " chunk sets the format; the first "data"
 * chunk after it yields the samples, and reading ends there.
 */
#include "desktop/PcmWave.h"

#include <QtEndian>

#include <algorithm>

namespace {
constexpr qsizetype riffHeaderSize = 12;
constexpr qsizetype chunkHeaderSize = 8;
constexpr qsizetype pcmFormatSize = 16;
constexpr quint16 pcmFormatTag = 1;

quint16 le16(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.data() + at);
}
quint32 le32(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.data() + at);
}
} // namespace

std::optional<PcmWave> readPcmWave(QByteArrayView image) {
    if (image.size() < riffHeaderSize || image.first(4) != "RIFF" || image.sliced(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<PcmWave> wave;
    qsizetype at = riffHeaderSize;
    while (image.size() - at >= chunkHeaderSize) {
        const QByteArrayView id = image.sliced(at, 4);
        const qsizetype available = image.size() - at - chunkHeaderSize;
        // A declared size past the end is cut: 1000 declared with 600 bytes left gives 600.
        const qsizetype size = std::min<qsizetype>(le32(image, at + 4), available);
        const qsizetype body = at + chunkHeaderSize;
        if (id == "fmt " && size >= pcmFormatSize) {
            if (le16(image, body) != pcmFormatTag)
                return std::nullopt;
            wave = PcmWave{
                le16(image, body + 2), int(le32(image, body + 4)), le16(image, body + 14), {}};
        } else if (id == "data") {
            // A data chunk that comes before any usable fmt chunk gives nothing.
            if (!wave)
                return std::nullopt;
            const bool supported = (wave->channels == 1 || wave->channels == 2) &&
                                   (wave->bitsPerSample == 8 || wave->bitsPerSample == 16) &&
                                   wave->sampleRate > 0;
            if (!supported)
                return std::nullopt;
            // Whole frames only: 16-bit stereo makes 4-byte frames, so a 1003-byte chunk yields
            // 1000 bytes.
            const qsizetype frame = wave->channels * wave->bitsPerSample / 8;
            wave->samples = image.sliced(body, size - size % frame);
            return wave;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}
