/*
 * Builds an immutable Skin from a packed skin, a list of entries or a folder; all three end in
 * fromEntries. fromEntries rejects duplicate names (ignoring case) and requires Options.dat, which
 * it parses. It decodes every entry with an image suffix up front and notes the remaining entries
 * so error messages can name them. It then reads each section in file order through a
 * SectionReader over the keys merged along the section's PARENTCLASS chain; GLOBALINFO fills the
 * skin-wide values instead of becoming a section. Every fault throws SkinLoadError with a message
 * naming the skin and, where it applies, the section and key.
 */
#include "appearance/Skin.h"

#include "appearance/SkinOptions.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <algorithm>
#include <cstdint>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw SkinLoadError(message);
}

// Compared against the parser's section names, which are already upper case.
const QString globalInfo = QStringLiteral("GLOBALINFO");

bool isOptionsName(const QString& name) {
    return name.compare(QLatin1String("Options.dat"), Qt::CaseInsensitive) == 0;
}

// The decoder is chosen by the name, so a PNG named .bmp is an error rather than a guess.
const char* imageFormat(const QString& name) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return "BMP";
    if (suffix == QLatin1String("png"))
        return "PNG";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "JPEG";
    return nullptr;
}

bool tooLarge(const QSize& size) {
    // The product is taken in qint64 because 50000×50000 would overflow int.
    return size.width() > Skin::maxImageSide || size.height() > Skin::maxImageSide ||
           qint64(size.width()) * size.height() > Skin::maxImagePixels;
}

QString limitText() {
    return QStringLiteral("more than the %1 pixels a side and %2 in all that a skin image may have")
        .arg(Skin::maxImageSide)
        .arg(Skin::maxImagePixels);
}

QImage decodeImage(const QString& skinName, const PackedEntry& entry, const char* format) {
    const QString label = QStringLiteral("Skin \"%1\": image \"%2\"").arg(skinName, entry.name);
    QBuffer buffer;
    buffer.setData(entry.data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // With detection off, the data is read only in the format its suffix names.
    reader.setAutoDetectImageFormat(false);
    // Refuse absurd dimensions from the header before the decoder allocates the pixels.
    const QSize declared = reader.size();
    if (declared.isValid() && tooLarge(declared))
        fail(label + QStringLiteral(" is %1×%2 pixels, %3")
                         .arg(declared.width())
                         .arg(declared.height())
                         .arg(limitText()));
    QImage image;
    // The decoded size is checked again, because the header may not yield a valid size to check
    // beforehand.
    if (!reader.read(&image) || image.isNull())
        fail(label + QStringLiteral(" does not decode as %1 (%2)")
                         .arg(QLatin1String(format), reader.errorString()));
    if (tooLarge(image.size()))
        fail(label + QStringLiteral(" is %1×%2 pixels, %3")
                         .arg(image.width())
                         .arg(image.height())
                         .arg(limitText()));
    // One format for all images keeps painting on the fast path.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Reads one section's keys, PARENTCLASS already merged in, with messages that say where.
class SectionReader final {
public:
    // Holds references to the image table and name set, so both must outlive the reader;
    // fromEntries builds one reader per section.
    SectionReader(QString skin, QString section, QHash<QString, QString> keys,
                  const QHash<QString, QImage>& images, const QSet<QString>& otherEntries)
        : m_skin(std::move(skin)), m_section(std::move(section)), m_keys(std::move(keys)),
          m_images(images), m_otherEntries(otherEntries) {}

    // Keys are stored in upper case, so callers pass upper-case literals; an absent key reads as
    // an empty string.
    QString text(const char* key) const { return m_keys.value(QLatin1String(key)); }

    QColor colour(const char* key) const {
        const QString value = text(key);
        // An absent key leaves the colour invalid, which means unset.
        if (value.isEmpty())
            return {};
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        // Accepts both signed and unsigned 32-bit spellings. Values that parse but fall outside
        // 0..0xFFFFFF become unset rather than errors.
        if (!ok || number < INT32_MIN || number > UINT32_MAX)
            fail(where(key) + QStringLiteral(" \"%1\" is not a decimal colour value").arg(value));
        return windowsColour(number);
    }

    int integer(const char* key, int def, int low, int high) const {
        const QString value = text(key);
        if (value.isEmpty())
            return def;
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        if (!ok)
            fail(where(key) + QStringLiteral(" \"%1\" is not a whole number").arg(value));
        // Out-of-range values are clamped, not rejected: TRANSPARENCY=150 gives 100, and -5 gives
        // 0.
        return int(std::clamp<qint64>(number, low, high));
    }

    // An image name that must name one of the skin's images; empty when the key is not set.
    QString image(const char* key) const {
        const QString value = text(key);
        // Lookup ignores case, but the value keeps its written case; Skin::image upper-cases it
        // again.
        if (value.isEmpty() || m_images.contains(value.toUpper()))
            return value;
        if (m_otherEntries.contains(value.toUpper()))
            fail(where(key) +
                 QStringLiteral(" names \"%1\", which is not a BMP, PNG or JPEG image").arg(value));
        fail(where(key) +
             QStringLiteral(" names the image \"%1\", which the skin does not hold").arg(value));
    }

    void gradient(SkinSection& section) const {
        const QString value = text("GRADIENTDATA");
        if (value.isEmpty())
            return;
        QStringList parts = value.split(QLatin1Char(';'));
        // Trailing empty parts are dropped, so "255;16711680;" reads as two parts.
        while (!parts.isEmpty() && parts.last().trimmed().isEmpty())
            parts.removeLast();
        // ok[2] starts true, so a two-part value is valid and numbers[2] stays 0, giving a
        // vertical gradient.
        bool ok[3] = {false, false, true};
        qint64 numbers[3] = {0, 0, 0};
        for (qsizetype i = 0; i < parts.size() && i < 3; ++i)
            numbers[i] = parts[i].trimmed().toLongLong(&ok[i]);
        const bool valid = parts.size() >= 2 && parts.size() <= 3 && ok[0] && ok[1] && ok[2] &&
                           (numbers[2] == 0 || numbers[2] == 1) && inColourRange(numbers[0]) &&
                           inColourRange(numbers[1]);
        if (!valid)
            fail(where("GRADIENTDATA") +
                 QStringLiteral(" \"%1\" is not \"from;to;direction\" (two colours, then 0 or 1)")
                     .arg(value));
        // Example: "255;16711680;1" runs from red to blue, horizontally.
        section.gradientFrom = windowsColour(numbers[0]);
        section.gradientTo = windowsColour(numbers[1]);
        section.gradientHorizontal = numbers[2] == 1;
    }

private:
    static bool inColourRange(qint64 n) { return n >= INT32_MIN && n <= UINT32_MAX; }

    // Red in the low byte. Values beyond 24 bits are the old platform's system colours and
    // "none", which a skin cannot resolve; they leave the colour unset.
    static QColor windowsColour(qint64 value) {
        if (value < 0 || value > 0xFFFFFF)
            return {};
        // Example: 0x0080FF gives red 0xFF, green 0x80, blue 0.
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    }

    QString where(const char* key) const {
        return QStringLiteral("Skin \"%1\", section [%2]: %3")
            .arg(m_skin, m_section, QLatin1String(key));
    }

    QString m_skin;
    QString m_section;
    QHash<QString, QString> m_keys;
    const QHash<QString, QImage>& m_images;
    const QSet<QString>& m_otherEntries;
};

// A section's own keys with those of its PARENTCLASS chain filling the gaps.
QHash<QString, QString> inheritedKeys(const QString& skinName, const SkinOptions& options,
                                      const QString& section) {
    // Own keys are taken first, and each parent only adds keys not yet present, so the nearest
    // definition wins.
    QHash<QString, QString> keys = options.sections.value(section);
    QStringList chain{section};
    QString parent = keys.value(QStringLiteral("PARENTCLASS")).toUpper();
    while (!parent.isEmpty()) {
        // Example: A → B → A fails with "A -> B -> A".
        if (chain.contains(parent))
            fail(QStringLiteral("Skin \"%1\", section [%2]: PARENTCLASS loops (%3)")
                     .arg(skinName, section, (chain << parent).join(QStringLiteral(" -> "))));
        // Checked before appending, so at most maxParentDepth ancestors are followed beyond the
        // section itself.
        if (chain.size() > Skin::maxParentDepth)
            fail(QStringLiteral("Skin \"%1\", section [%2]: PARENTCLASS chain is deeper than %3")
                     .arg(skinName, section)
                     .arg(Skin::maxParentDepth));
        const auto found = options.sections.constFind(parent);
        if (found == options.sections.constEnd())
            fail(QStringLiteral("Skin \"%1\", section [%2]: PARENTCLASS names [%3], which the skin "
                                "does not have")
                     .arg(skinName, chain.last(), parent));
        chain.append(parent);
        for (auto it = found->constBegin(); it != found->constEnd(); ++it)
            if (!keys.contains(it.key()))
                keys.insert(it.key(), it.value());
        // Upper-cased to match the parser's section names.
        parent = found->value(QStringLiteral("PARENTCLASS")).toUpper();
    }
    return keys;
}

constexpr int maxPixels = 1024; // sizes and margins in pixels beyond this are mistakes

SkinSection readSection(const QString& name, const SectionReader& r) {
    // Each key falls back to its default when absent, and numbers are clamped to the ranges given:
    // STATES to 1..64, with a default of 1.
    SkinSection s;
    s.name = name;
    s.color = r.colour("COLOR");
    s.fontColor = r.colour("FONTCOLOR");
    s.hotColor = r.colour("HOTCOLOR");
    s.hotFontColor = r.colour("HOTFONTCOLOR");
    s.transparency = r.integer("TRANSPARENCY", 0, 0, 100);
    r.gradient(s);
    s.gradientPercent = r.integer("GRADIENTPERCENT", 100, 0, 100);
    s.pattern = r.image("PATTERN");
    s.hotPattern = r.image("HOTPATTERN");
    s.imagePercent = r.integer("IMAGEPERCENT", 100, 0, 100);
    s.bordersMask = r.image("BORDERSMASK");
    s.borderMargin = r.integer("BORDERMARGIN", 3, 0, maxPixels);
    s.states = r.integer("STATES", 1, 1, 64);
    return s;
}

Skin::GlobalInfo readGlobalInfo(const SectionReader& r) {
    // Defaults come from GlobalInfo's initialisers, so an absent TITLEHEIGHT keeps 24 and an
    // absent CLOSEBUTTONSTATES keeps 3.
    Skin::GlobalInfo g;
    g.version = r.text("VERSION");
    g.masterBitmap = r.image("MASTERBITMAP");
    g.color = r.colour("COLOR");
    g.fontColor = r.colour("FONTCOLOR");
    g.titleHeight = r.integer("TITLEHEIGHT", g.titleHeight, 0, maxPixels);
    g.borderWidth = r.integer("BORDERWIDTH", g.borderWidth, 0, maxPixels);
    g.closeButton = r.image("CLOSEBUTTON");
    g.closeButtonStates = r.integer("CLOSEBUTTONSTATES", g.closeButtonStates, 1, 64);
    g.exBorder = r.image("EXBORDER");
    g.exBorderWidth = r.integer("EXBORDERWIDTH", g.exBorderWidth, 0, maxPixels);
    return g;
}

} // namespace

std::shared_ptr<const Skin> Skin::fromPacked(const QString& name, const QByteArray& packed) {
    return fromEntries(name, readPackedSkin(packed));
}

std::shared_ptr<const Skin> Skin::fromEntries(const QString& name,
                                              const std::vector<PackedEntry>& entries) {
    // Built mutable, then returned as const once complete; a throw on the way discards it.
    auto skin = std::make_shared<Skin>();
    skin->m_name = name;

    const PackedEntry* optionsEntry = nullptr;
    QSet<QString> seen;
    for (const PackedEntry& entry : entries) {
        const QString key = entry.name.toUpper();
        // Names are compared in upper case because images are keyed that way, so "a.bmp" and
        // "A.BMP" collide.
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
    try {
        options = parseSkinOptions(optionsEntry->data);
    } catch (const SkinLoadError& e) {
        // Rethrown with the skin name prefixed to the parser's message.
        fail(QStringLiteral("Skin \"%1\": %2").arg(name, e.message()));
    }

    QSet<QString> otherEntries; // neither Options.dat nor an image we can decode
    for (const PackedEntry& entry : entries) {
        if (&entry == optionsEntry)
            continue;
        // Every image is decoded, including ones no section names, so one bad image fails the
        // whole skin.
        if (const char* format = imageFormat(entry.name))
            skin->m_images.insert(entry.name.toUpper(), decodeImage(name, entry, format));
        else
            otherEntries.insert(entry.name.toUpper());
    }

    // Sections keep their Options.dat order. The parent chain is walked afresh for each section.
    for (const QString& section : std::as_const(options.sectionOrder)) {
        const SectionReader reader(name, section, inheritedKeys(name, options, section),
                                   skin->m_images, otherEntries);
        if (section == globalInfo) {
            skin->m_global = readGlobalInfo(reader);
            continue;
        }
        skin->m_sections.insert(section, readSection(section, reader));
        skin->m_sectionOrder.append(section);
    }
    return skin;
}

std::shared_ptr<const Skin> Skin::fromFolder(const QString& name, const QString& folder) {
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        fail(QStringLiteral("Skin folder \"%1\" does not exist").arg(folder));

    std::vector<PackedEntry> entries;
    qint64 total = 0;
    bool hasOptions = false;
    // QDir::Files takes no subfolders, and files come in name order.
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        const bool isOptions = isOptionsName(file.fileName());
        // Files that are neither Options.dat nor an image are skipped, so a folder skin never has
        // unreadable entries to report.
        if (!isOptions && !imageFormat(file.fileName()))
            continue;
        hasOptions = hasOptions || isOptions;
        total += file.size();
        // The check uses the size on disk, before anything is read.
        if (file.size() > PackedSkinLimits::maxEntryBytes ||
            total > PackedSkinLimits::maxTotalBytes)
            fail(QStringLiteral("Skin file \"%1\" makes the skin larger than allowed (%2 bytes a "
                                "file, %3 in all)")
                     .arg(file.filePath())
                     .arg(PackedSkinLimits::maxEntryBytes)
                     .arg(PackedSkinLimits::maxTotalBytes));
        QFile f(file.filePath());
        if (!f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("Cannot read skin file \"%1\": %2")
                     .arg(file.filePath(), f.errorString()));
        entries.push_back({file.fileName(), f.readAll()});
    }
    // Gives a folder-specific message before fromEntries would fail on the same lack.
    if (!hasOptions)
        fail(QStringLiteral("Skin folder \"%1\" has no Options.dat").arg(folder));
    return fromEntries(name, entries);
}

const SkinSection* Skin::section(const QString& name) const {
    // Names must already be upper case, as they are stored.
    const auto it = m_sections.constFind(name);
    return it == m_sections.constEnd() ? nullptr : &*it;
}

QImage Skin::image(const QString& name) const {
    // Upper-cased to match the keys stored in fromEntries.
    return m_images.value(name.toUpper());
}

QStringList Skin::sectionNames() const {
    return m_sectionOrder;
}
