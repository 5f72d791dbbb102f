/*
 * Chooses a decoder for skin entries by file suffix and decodes them into ARGB32 premultiplied
 * images within the limits of SkinLimits. decodeSkinImages wraps each entry in a PendingImage,
 * whose constructor reads only the header and refuses oversized dimensions or too many JPEG scans.
 * The declared sizes are summed against the skin-wide budget before a second pass decodes each
 * image, frees its decoder and sums the real sizes. Every breach throws SkinLoadError naming the
 * skin and the image.
 */
#include "appearance/skin/SkinImages.h"

#include "appearance/skin/JpegScans.h"
#include "appearance/skin/SkinLimits.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <memory>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw SkinLoadError(message);
}

// 8192×2048 is exactly maxImagePixels and passes. 8192×2049 is refused by the total, and 8193×1 by
// the side.
bool tooLarge(const QSize& size) {
    return size.width() > SkinLimits::maxImageSide || size.height() > SkinLimits::maxImageSide ||
           qint64(size.width()) * size.height() > SkinLimits::maxImagePixels;
}

QString limitText() {
    return QStringLiteral("more than the %1 pixels a side and %2 in all that a skin image may have")
        .arg(SkinLimits::maxImageSide)
        .arg(SkinLimits::maxImagePixels);
}

QString imageLabel(const QString& skinName, const PackedEntry& entry) {
    return QStringLiteral("Skin \"%1\": image \"%2\"").arg(skinName, entry.name);
}

QString budgetText() {
    return QStringLiteral("its images together have more than the %1 pixels a skin may have")
        .arg(SkinLimits::maxSkinPixels);
}

// One image entry whose header has been read but whose pixels have not been decoded yet.
class PendingImage final {
public:
    // m_reader keeps a pointer to m_buffer, so the object must stay where it was built;
    // decodeSkinImages holds each one behind a unique_ptr for that reason.
    PendingImage(const QString& skinName, const PackedEntry& entry, const char* format)
        : m_label(imageLabel(skinName, entry)), m_format(format) {
        m_buffer.setData(entry.data);
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
        m_reader.setFormat(format);
        m_reader.setAutoDetectImageFormat(false);
        // What a decoder may allocate for one image, in MiB, should a header not tell its size.
        m_reader.setAllocationLimit(int(SkinLimits::maxImagePixels * 4 / (1024 * 1024)));
        // Refuse absurd dimensions from the header before the decoder allocates the pixels.
        m_declared = m_reader.size();
        if (m_declared.isValid() && tooLarge(m_declared))
            failTooLarge(m_declared);
        if (qstrcmp(format, "JPEG") == 0 &&
            jpegScanCount(entry.data, SkinLimits::maxJpegScans) > SkinLimits::maxJpegScans)
            fail(m_label +
                 QStringLiteral(" has more than the %1 scans a skin's JPEG image may have")
                     .arg(SkinLimits::maxJpegScans));
    }

    // 0 when the header does not say.
    qint64 declaredPixels() const {
        return m_declared.isValid() ? qint64(m_declared.width()) * m_declared.height() : 0;
    }

    QImage decode() {
        QImage image;
        if (!m_reader.read(&image) || image.isNull())
            fail(m_label + QStringLiteral(" does not decode as %1 (%2)")
                               .arg(QLatin1String(m_format), m_reader.errorString()));
        // Checked again after decoding because a header that gave no valid size could not be
        // tested in the constructor.
        if (tooLarge(image.size()))
            failTooLarge(image.size());
        // One format for all images keeps painting on the fast path.
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

private:
    [[noreturn]] void failTooLarge(const QSize& size) const {
        fail(m_label + QStringLiteral(" is %1×%2 pixels, %3")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(limitText()));
    }

    QString m_label;
    const char* m_format;
    // Declared after m_buffer so that the reader, which reads from the buffer, is destroyed first.
    QBuffer m_buffer;
    QImageReader m_reader;
    QSize m_declared;
};

} // namespace

const char* skinImageFormat(const QString& name) {
    // Only the last suffix counts, in any case: "a.tar.PNG" gives PNG, and a name with no suffix
    // gives nullptr.
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return "BMP";
    if (suffix == QLatin1String("png"))
        return "PNG";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "JPEG";
    return nullptr;
}

QHash<QString, QImage> decodeSkinImages(const QString& skinName,
                                        const std::vector<const PackedEntry*>& entries) {
    // Every header is read and its declared size added before any pixels are decoded, so an
    // oversized skin is refused without allocating an image.
    std::vector<std::unique_ptr<PendingImage>> pending;
    pending.reserve(entries.size());
    qint64 declared = 0;
    for (const PackedEntry* entry : entries) {
        // Each entry's name must have an image suffix, since the format comes from
        // skinImageFormat.
        pending.push_back(
            std::make_unique<PendingImage>(skinName, *entry, skinImageFormat(entry->name)));
        declared += pending.back()->declaredPixels();
        // Two 4096×4096 images declare 33,554,432 pixels together, twice maxSkinPixels, and the
        // skin fails here. One such image alone is exactly the limit and passes.
        if (declared > SkinLimits::maxSkinPixels)
            fail(QStringLiteral("Skin \"%1\": %2").arg(skinName, budgetText()));
    }
    QHash<QString, QImage> images;
    qint64 decoded = 0;
    // The decoded total is checked as well because images whose header gave no size added 0 in the
    // first pass.
    for (size_t i = 0; i < entries.size(); ++i) {
        QImage image = pending[i]->decode();
        pending[i].reset(); // the decoder's buffers go before the next image is decoded
        decoded += qint64(image.width()) * image.height();
        if (decoded > SkinLimits::maxSkinPixels)
            fail(QStringLiteral("Skin \"%1\": %2").arg(skinName, budgetText()));
        // fromEntries already refused names that differ only in case, so no insert here replaces
        // another.
        images.insert(entries[i]->name.toUpper(), std::move(image));
    }
    return images;
}
