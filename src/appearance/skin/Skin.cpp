/*
 * Builds an immutable Skin from a packed archive, from named entries, or from the option and image
 * files of a folder; fromPacked and fromFolder both end in fromEntries. fromEntries refuses
 * duplicate names and a missing Options.dat, parses the option text and decodes the image entries.
 * Only then does it read the sections, because the image names in them are checked against the
 * decoded images and the other entries. Each step reports failure by throwing SkinLoadError, so a
 * Skin is returned only after all of them have succeeded.
 */
#include "appearance/skin/Skin.h"

#include "appearance/skin/SkinImages.h"
#include "appearance/skin/SkinOptions.h"
#include "appearance/skin/SkinSections.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <optional>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw SkinLoadError(message);
}

// Matched without regard to case, so options.dat or OPTIONS.DAT count as well.
bool isOptionsName(const QString& name) {
    return name.compare(QLatin1String("Options.dat"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::shared_ptr<const Skin> Skin::fromPacked(const QString& name, const QByteArray& packed) {
    return fromEntries(name, readPackedSkin(packed));
}

std::shared_ptr<const Skin> Skin::fromEntries(const QString& name,
                                              const std::vector<PackedEntry>& entries) {
    auto skin = std::make_shared<Skin>();
    skin->m_name = name;

    const PackedEntry* optionsEntry = nullptr;
    QSet<QString> seen;
    for (const PackedEntry& entry : entries) {
        // Names are compared in upper case, so "Back.png" and "BACK.PNG" are refused as
        // duplicates. This also keeps the upper-case image keys built later from colliding.
        const QString key = entry.name.toUpper();
        if (seen.contains(key))
            fail(
                QStringLiteral("Skin \"%1\" holds two entries named \"%2\"").arg(name, entry.name));
        seen.insert(key);
        if (isOptionsName(entry.name))
            optionsEntry = &entry;
    }
    if (!optionsEntry)
        fail(QStringLiteral("Skin \"%1\" has no Options.dat").arg(name));
    SkinOptions options;
    // The parser's message gains the skin's name, for example: Skin "X": Options.dat holds no
    // [SECTION].
    try {
        options = parseSkinOptions(optionsEntry->data);
    } catch (const SkinLoadError& e) {
        fail(QStringLiteral("Skin \"%1\": %2").arg(name, e.message()));
    }

    QSet<QString> otherEntries; // neither Options.dat nor an image we can decode
    std::vector<const PackedEntry*> imageEntries;
    for (const PackedEntry& entry : entries) {
        // Options.dat is skipped by identity rather than by name; the loop above allows only one
        // entry with that name.
        if (&entry == optionsEntry)
            continue;
        // Entries without a BMP, PNG or JPEG suffix go into otherEntries, so a section that names
        // one gets a more specific error than "not held".
        if (skinImageFormat(entry.name))
            imageEntries.push_back(&entry);
        else
            otherEntries.insert(entry.name.toUpper());
    }
    skin->m_images = decodeSkinImages(name, imageEntries);

    // This runs after decoding because image keys in the sections are checked against m_images.
    SkinSections sections = readSkinSections(name, options, skin->m_images, otherEntries);
    skin->m_global = std::move(sections.global);
    skin->m_sectionOrder = std::move(sections.order);
    skin->m_sections = std::move(sections.sections);
    return skin;
}

std::shared_ptr<const Skin> Skin::fromFolder(const QString& name, const QString& folder) {
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        fail(QStringLiteral("Skin folder \"%1\" does not exist").arg(folder));

    std::vector<PackedEntry> entries;
    qint64 total = 0;
    bool hasOptions = false;
    // System too: a device, FIFO or socket under an image's name is refused rather than skipped.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::System, QDir::Name);
    for (const QFileInfo& file : files) {
        const bool isOptions = isOptionsName(file.fileName());
        // Files that are neither Options.dat nor an image are never read, so they count against no
        // limit.
        if (!isOptions && !skinImageFormat(file.fileName()))
            continue;
        hasOptions = hasOptions || isOptions;
        // Each file may take up to maxEntryBytes, but no more than the files before it left of
        // maxTotalBytes. Since files come in name order, the file that crosses the total is the
        // one refused.
        const qint64 allowed =
            std::min(PackedSkinLimits::maxEntryBytes, PackedSkinLimits::maxTotalBytes - total);
        std::optional<QByteArray> data = readSkinFile(file.filePath(), allowed);
        if (!data)
            fail(QStringLiteral("Skin file \"%1\" makes the skin larger than allowed (%2 bytes a "
                                "file, %3 in all)")
                     .arg(file.filePath())
                     .arg(PackedSkinLimits::maxEntryBytes)
                     .arg(PackedSkinLimits::maxTotalBytes));
        total += data->size();
        entries.push_back({file.fileName(), std::move(*data)});
    }
    // This is checked here as well so that the message names the folder rather than the skin.
    if (!hasOptions)
        fail(QStringLiteral("Skin folder \"%1\" has no Options.dat").arg(folder));
    return fromEntries(name, entries);
}

const SkinSection* Skin::section(const QString& name) const {
    // Keys are the upper-case names from the option text, so a lower-case name finds nothing.
    const auto it = m_sections.constFind(name);
    return it == m_sections.constEnd() ? nullptr : &*it;
}

QImage Skin::image(const QString& name) const {
    return m_images.value(name.toUpper());
}

QStringList Skin::sectionNames() const {
    return m_sectionOrder;
}
