#pragma once

#include "appearance/skin/PackedSkin.h"
#include "appearance/skin/SkinSection.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// A complete look: its sections, the skin-wide values of GLOBALINFO and its images.
class Skin final {
public:
    struct GlobalInfo {
        QString version;
        QString masterBitmap; // image name of the title-bar button glyphs, empty when not named
        QColor color;         // base colour
        QColor fontColor;     // global font colour
        int titleHeight = 24;
        int borderWidth = 4;
        QString closeButton; // image name, states side by side: normal, hot, pressed
        int closeButtonStates = 3;
        QString exBorder; // shadow frame image, empty when the skin has none
        int exBorderWidth = 0;
    };

    // PARENTCLASS chains longer than this are refused (they are cycles or mistakes).
    static constexpr int maxParentDepth = 32;
    // Decoded images larger than this are refused before their pixels are allocated.
    static constexpr int maxImageSide = 8192;
    static constexpr qint64 maxImagePixels = 16 * 1024 * 1024;
    // All images of one skin together: 64 MiB of decoded pixels. Their sizes are read from the
    // image headers and added up before any image is decoded.
    static constexpr qint64 maxSkinPixels = 16 * 1024 * 1024;
    // A progressive JPEG holds about ten scans; each one costs a pass over the whole image.
    static constexpr int maxJpegScans = 100;

    // Each throws SkinLoadError with a clear message; nothing is half-built on failure.
    static std::shared_ptr<const Skin> fromPacked(const QString& name, const QByteArray& packed);
    static std::shared_ptr<const Skin> fromEntries(const QString& name,
                                                   const std::vector<PackedEntry>& entries);
    // Options.dat (any letter case) and the BMP, PNG and JPEG files beside it; other files are
    // left alone.
    static std::shared_ptr<const Skin> fromFolder(const QString& name, const QString& folder);

    const QString& name() const { return m_name; }
    const GlobalInfo& global() const { return m_global; }
    // nullptr when the skin has no section of exactly that name.
    const SkinSection* section(const QString& name) const;
    // A null image when the skin has none of that name (names compare without regard to case).
    QImage image(const QString& name) const;
    // In the order of the option text; GLOBALINFO is not a section.
    QStringList sectionNames() const;

private:
    QString m_name;
    GlobalInfo m_global;
    QStringList m_sectionOrder;
    QHash<QString, SkinSection> m_sections;
    QHash<QString, QImage> m_images; // keyed by upper-case name
};
