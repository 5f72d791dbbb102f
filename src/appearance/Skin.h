#pragma once

#include "appearance/PackedSkin.h"
#include "appearance/SkinSection.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

// A complete look: its sections, the skin-wide values of GLOBALINFO and its images.
class Skin final {
public:
    struct GlobalInfo {
        QString version;
        QColor color;       // base colour
        QColor fontColor;   // global font colour
        int titleHeight = 24;
        int borderWidth = 4;
        QString closeButton; // image name, states side by side: normal, hot, pressed
        int closeButtonStates = 3;
        QString exBorder;    // shadow frame image, empty when the skin has none
        int exBorderWidth = 0;
    };

    // Each throws SkinLoadError with a clear message; nothing is half-built on failure.
    static std::shared_ptr<const Skin> fromPacked(const QString& name, const QByteArray& packed);
    static std::shared_ptr<const Skin> fromEntries(const QString& name, const std::vector<PackedEntry>& entries);
    static std::shared_ptr<const Skin> fromFolder(const QString& name, const QString& folder);

    const QString& name() const { return m_name; }
    const GlobalInfo& global() const { return m_global; }
    // nullptr when the skin has no section of exactly that name.
    const SkinSection* section(const QString& name) const;
    // A null image when the skin has none of that name (names compare without regard to case).
    QImage image(const QString& name) const;
    QStringList sectionNames() const;

private:
    QString m_name;
    GlobalInfo m_global;
    QHash<QString, SkinSection> m_sections;
    QHash<QString, QImage> m_images; // keyed by upper-case name
};
