#include "appearance/skin/Skin.h"

#include "appearance/skin/JpegScans.h"
#include "appearance/skin/SkinOptions.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw SkinLoadError(message);
}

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
    return size.width() > Skin::maxImageSide || size.height() > Skin::maxImageSide ||
           qint64(size.width()) * size.height() > Skin::maxImagePixels;
}

QString limitText() {
    return QStringLiteral("more than the %1 pixels a side and %2 in all that a skin image may have")
        .arg(Skin::maxImageSide)
        .arg(Skin::maxImagePixels);
}

QString imageLabel(const QString& skinName, const PackedEntry& entry) {
    return QStringLiteral("Skin \"%1\": image \"%2\"").arg(skinName, entry.name);
}

QString budgetText() {
    return QStringLiteral("its images together have more than the %1 pixels a skin may have")
        .arg(Skin::maxSkinPixels);
}

// One image entry whose header has been read but whose pixels have not been decoded yet.
class PendingImage final {
public:
    PendingImage(const QString& skinName, const PackedEntry& entry, const char* format)
        : m_label(imageLabel(skinName, entry)), m_format(format) {
        m_buffer.setData(entry.data);
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
        m_reader.setFormat(format);
        m_reader.setAutoDetectImageFormat(false);
        // What a decoder may allocate for one image, in MiB, should a header not tell its size.
        m_reader.setAllocationLimit(int(Skin::maxImagePixels * 4 / (1024 * 1024)));
        // Refuse absurd dimensions from the header before the decoder allocates the pixels.
        m_declared = m_reader.size();
        if (m_declared.isValid() && tooLarge(m_declared))
            failTooLarge(m_declared);
        if (qstrcmp(format, "JPEG") == 0 &&
            jpegScanCount(entry.data, Skin::maxJpegScans) > Skin::maxJpegScans)
            fail(m_label +
                 QStringLiteral(" has more than the %1 scans a skin's JPEG image may have")
                     .arg(Skin::maxJpegScans));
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
    QBuffer m_buffer;
    QImageReader m_reader;
    QSize m_declared;
};

// Decodes the image entries, refusing a skin whose images would together take more than
// maxSkinPixels before any of them is decoded (by the sizes in their headers), and again while
// decoding for an image whose header did not say.
QHash<QString, QImage> decodeImages(const QString& skinName,
                                    const std::vector<const PackedEntry*>& entries) {
    std::vector<std::unique_ptr<PendingImage>> pending;
    pending.reserve(entries.size());
    qint64 declared = 0;
    for (const PackedEntry* entry : entries) {
        pending.push_back(
            std::make_unique<PendingImage>(skinName, *entry, imageFormat(entry->name)));
        declared += pending.back()->declaredPixels();
        if (declared > Skin::maxSkinPixels)
            fail(QStringLiteral("Skin \"%1\": %2").arg(skinName, budgetText()));
    }
    QHash<QString, QImage> images;
    qint64 decoded = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        QImage image = pending[i]->decode();
        pending[i].reset(); // the decoder's buffers go before the next image is decoded
        decoded += qint64(image.width()) * image.height();
        if (decoded > Skin::maxSkinPixels)
            fail(QStringLiteral("Skin \"%1\": %2").arg(skinName, budgetText()));
        images.insert(entries[i]->name.toUpper(), std::move(image));
    }
    return images;
}

using Keys = QHash<QString, QString>;

// Reads one section's keys through its PARENTCLASS chain, with messages that say where.
class SectionReader final {
public:
    SectionReader(QString skin, QString section, QList<const Keys*> chain,
                  const QHash<QString, QImage>& images, const QSet<QString>& otherEntries)
        : m_skin(std::move(skin)), m_section(std::move(section)), m_chain(std::move(chain)),
          m_images(images), m_otherEntries(otherEntries) {}

    // The section's own value, else that of the nearest section up its PARENTCLASS chain that
    // sets the key (an empty value counts as set).
    QString text(const char* key) const {
        const QString name = QLatin1String(key);
        for (const Keys* keys : m_chain) {
            const auto found = keys->constFind(name);
            if (found != keys->constEnd())
                return *found;
        }
        return {};
    }

    QColor colour(const char* key) const {
        const QString value = text(key);
        if (value.isEmpty())
            return {};
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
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
        return int(std::clamp<qint64>(number, low, high));
    }

    // An image name that must name one of the skin's images; empty when the key is not set.
    QString image(const char* key) const {
        const QString value = text(key);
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
        while (!parts.isEmpty() && parts.last().trimmed().isEmpty())
            parts.removeLast();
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
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    }

    QString where(const char* key) const {
        return QStringLiteral("Skin \"%1\", section [%2]: %3")
            .arg(m_skin, m_section, QLatin1String(key));
    }

    QString m_skin;
    QString m_section;
    QList<const Keys*> m_chain; // own keys first
    const QHash<QString, QImage>& m_images;
    const QSet<QString>& m_otherEntries;
};

// Each section's PARENTCLASS chain as the key tables to look in, own first. A chain is followed
// once per section: where it reaches a section already resolved, that section's chain is reused,
// so many sections under one deep chain cost no more than the chain itself.
class Inheritance final {
public:
    Inheritance(const QString& skinName, const SkinOptions& options)
        : m_skinName(skinName), m_options(options) {}

    const QList<const Keys*>& chain(const QString& section) {
        const auto known = m_chains.constFind(section);
        if (known != m_chains.constEnd())
            return *known;
        QStringList names{section};
        QList<const Keys*> chain{&*m_options.sections.constFind(section)};
        QString parent = chain.last()->value(QStringLiteral("PARENTCLASS")).toUpper();
        while (!parent.isEmpty()) {
            if (names.contains(parent))
                fail(QStringLiteral("Skin \"%1\", section [%2]: PARENTCLASS loops (%3)")
                         .arg(m_skinName, section, (names << parent).join(QStringLiteral(" -> "))));
            const auto resolved = m_chains.constFind(parent);
            if (resolved != m_chains.constEnd()) {
                if (names.size() + resolved->size() > Skin::maxParentDepth + 1)
                    failTooDeep(section);
                chain += *resolved;
                break;
            }
            if (names.size() > Skin::maxParentDepth)
                failTooDeep(section);
            const auto found = m_options.sections.constFind(parent);
            if (found == m_options.sections.constEnd())
                fail(QStringLiteral("Skin \"%1\", section [%2]: PARENTCLASS names [%3], which the "
                                    "skin does not have")
                         .arg(m_skinName, names.last(), parent));
            names.append(parent);
            chain.append(&*found);
            parent = found->value(QStringLiteral("PARENTCLASS")).toUpper();
        }
        // Every section on the way has the rest of this chain as its own.
        for (qsizetype i = names.size() - 1; i >= 0; --i)
            if (!m_chains.contains(names[i]))
                m_chains.insert(names[i], chain.mid(i));
        return *m_chains.constFind(section);
    }

private:
    [[noreturn]] void failTooDeep(const QString& section) const {
        fail(QStringLiteral("Skin \"%1\", section [%2]: PARENTCLASS chain is deeper than %3")
                 .arg(m_skinName, section)
                 .arg(Skin::maxParentDepth));
    }

    const QString& m_skinName;
    const SkinOptions& m_options;
    QHash<QString, QList<const Keys*>> m_chains;
};

constexpr int maxPixels = 1024; // sizes and margins in pixels beyond this are mistakes

SkinSection readSection(const QString& name, const SectionReader& r) {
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
    auto skin = std::make_shared<Skin>();
    skin->m_name = name;

    const PackedEntry* optionsEntry = nullptr;
    QSet<QString> seen;
    for (const PackedEntry& entry : entries) {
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
    try {
        options = parseSkinOptions(optionsEntry->data);
    } catch (const SkinLoadError& e) {
        fail(QStringLiteral("Skin \"%1\": %2").arg(name, e.message()));
    }

    QSet<QString> otherEntries; // neither Options.dat nor an image we can decode
    std::vector<const PackedEntry*> imageEntries;
    for (const PackedEntry& entry : entries) {
        if (&entry == optionsEntry)
            continue;
        if (imageFormat(entry.name))
            imageEntries.push_back(&entry);
        else
            otherEntries.insert(entry.name.toUpper());
    }
    skin->m_images = decodeImages(name, imageEntries);

    Inheritance inheritance(name, options);
    for (const QString& section : std::as_const(options.sectionOrder)) {
        const SectionReader reader(name, section, inheritance.chain(section), skin->m_images,
                                   otherEntries);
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
    // System too: a device, FIFO or socket under an image's name is refused rather than skipped.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::System, QDir::Name);
    for (const QFileInfo& file : files) {
        const bool isOptions = isOptionsName(file.fileName());
        if (!isOptions && !imageFormat(file.fileName()))
            continue;
        hasOptions = hasOptions || isOptions;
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
    if (!hasOptions)
        fail(QStringLiteral("Skin folder \"%1\" has no Options.dat").arg(folder));
    return fromEntries(name, entries);
}

const SkinSection* Skin::section(const QString& name) const {
    const auto it = m_sections.constFind(name);
    return it == m_sections.constEnd() ? nullptr : &*it;
}

QImage Skin::image(const QString& name) const {
    return m_images.value(name.toUpper());
}

QStringList Skin::sectionNames() const {
    return m_sectionOrder;
}
