#pragma once

#include "appearance/skin/PackedSkin.h"
#include "appearance/skin/SkinLimits.h"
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
    using GlobalInfo = SkinGlobalInfo;

    // What one skin may hold (SkinLimits.h).
    static constexpr int maxParentDepth = SkinLimits::maxParentDepth;
    static constexpr int maxImageSide = SkinLimits::maxImageSide;
    static constexpr qint64 maxImagePixels = SkinLimits::maxImagePixels;
    static constexpr qint64 maxSkinPixels = SkinLimits::maxSkinPixels;
    static constexpr int maxJpegScans = SkinLimits::maxJpegScans;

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
