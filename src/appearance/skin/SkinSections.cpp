/*
 * Turns the parsed option text into one SkinSection per section and the GLOBALINFO values, with
 * PARENTCLASS inheritance resolved. readSkinSections walks the sections in text order. Inheritance
 * gives each section the key tables from its own up through its ancestors, caching chains so
 * shared ancestors are walked once. SectionReader looks each key up along that list and converts
 * it to a colour, a clamped integer, a gradient or an image name checked against the skin's
 * entries. A loop, missing parent, over-deep chain or bad value throws SkinLoadError naming the
 * skin, the section and the key.
 */
#include "appearance/skin/SkinSections.h"

#include "appearance/skin/PackedSkin.h"
#include "appearance/skin/SkinLimits.h"
#include "appearance/skin/SkinOptions.h"

#include <algorithm>
#include <cstdint>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw SkinLoadError(message);
}

// Section names from SkinOptions are upper case, so this matches [GlobalInfo] written in any case.
const QString globalInfo = QStringLiteral("GLOBALINFO");

using Keys = QHash<QString, QString>;

// Reads one section's keys through its PARENTCLASS chain, with messages that say where.
class SectionReader final {
public:
    // The chain is taken by value, which keeps the reader independent of later inserts into
    // Inheritance's hash.
    SectionReader(QString skin, QString section, QList<const Keys*> chain,
                  const QHash<QString, QImage>& images, const QSet<QString>& otherEntries)
        : m_skin(std::move(skin)), m_section(std::move(section)), m_chain(std::move(chain)),
          m_images(images), m_otherEntries(otherEntries) {}

    // The section's own value, else that of the nearest section up its PARENTCLASS chain that
    // sets the key (an empty value counts as set).
    QString text(const char* key) const {
        // Because an empty value counts as set, a child's "PATTERN=" with nothing after it clears
        // a parent's pattern instead of inheriting it.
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
        // Only decimal is parsed, so "0xFF" is refused. A value within 32 bits but beyond 24, such
        // as -1, is accepted and yields an invalid colour.
        const qint64 number = value.toLongLong(&ok);
        if (!ok || number < INT32_MIN || number > UINT32_MAX)
            fail(where(key) + QStringLiteral(" \"%1\" is not a decimal colour value").arg(value));
        // COLOR=255 gives red (255,0,0), while 16711680 gives blue.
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
        // Out-of-range numbers are clamped, not refused: TRANSPARENCY=150 becomes 100, and a
        // negative BORDERMARGIN becomes 0.
        return int(std::clamp<qint64>(number, low, high));
    }

    // An image name that must name one of the skin's images; empty when the key is not set.
    QString image(const char* key) const {
        const QString value = text(key);
        // The name is kept as written, and only its existence is checked in upper case;
        // Skin::image upper-cases on lookup to match.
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
        // Trailing empty parts are dropped, so "255;65280;" reads as two parts.
        while (!parts.isEmpty() && parts.last().trimmed().isEmpty())
            parts.removeLast();
        // ok[2] starts true so that a two-part value passes with direction 0, a vertical gradient.
        // For example, "255;16711680;1" runs from red to blue, horizontally.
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
        // A colour beyond 24 bits passes the range check but is stored invalid, and the painter
        // then draws no gradient.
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

    // The section must exist in the options; readSkinSections passes names from sectionOrder. The
    // returned reference points into m_chains, so it is used before the next call inserts.
    const QList<const Keys*>& chain(const QString& section) {
        const auto known = m_chains.constFind(section);
        if (known != m_chains.constEnd())
            return *known;
        QStringList names{section};
        QList<const Keys*> chain{&*m_options.sections.constFind(section)};
        // PARENTCLASS is read from each section's own keys only, never inherited from an ancestor.
        QString parent = chain.last()->value(QStringLiteral("PARENTCLASS")).toUpper();
        while (!parent.isEmpty()) {
            // A → B → A fails with the path "A -> B -> A".
            if (names.contains(parent))
                fail(QStringLiteral("Skin \"%1\", section [%2]: PARENTCLASS loops (%3)")
                         .arg(m_skinName, section, (names << parent).join(QStringLiteral(" -> "))));
            const auto resolved = m_chains.constFind(parent);
            if (resolved != m_chains.constEnd()) {
                // With maxParentDepth 32, a chain holds at most 33 tables: the section and 32
                // ancestors. This applies that bound to the walked names plus the reused chain, as
                // the check below does while walking.
                if (names.size() + resolved->size() > SkinLimits::maxParentDepth + 1)
                    failTooDeep(section);
                chain += *resolved;
                break;
            }
            if (names.size() > SkinLimits::maxParentDepth)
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
                 .arg(SkinLimits::maxParentDepth));
    }

    const QString& m_skinName;
    // The key tables are pointers into m_options.sections, so the options must outlive every chain
    // and stay unchanged.
    const SkinOptions& m_options;
    QHash<QString, QList<const Keys*>> m_chains;
};

constexpr int maxPixels = 1024; // sizes and margins in pixels beyond this are mistakes

// Keys are read in this order, so the first bad one in it is the one reported. The defaults match
// those of SkinSection.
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

SkinGlobalInfo readGlobalInfo(const SectionReader& r) {
    SkinGlobalInfo g;
    g.version = r.text("VERSION");
    g.masterBitmap = r.image("MASTERBITMAP");
    g.color = r.colour("COLOR");
    g.fontColor = r.colour("FONTCOLOR");
    // The defaults passed are the struct's own initial values, so a missing key keeps them.
    g.titleHeight = r.integer("TITLEHEIGHT", g.titleHeight, 0, maxPixels);
    g.borderWidth = r.integer("BORDERWIDTH", g.borderWidth, 0, maxPixels);
    g.closeButton = r.image("CLOSEBUTTON");
    g.closeButtonStates = r.integer("CLOSEBUTTONSTATES", g.closeButtonStates, 1, 64);
    g.exBorder = r.image("EXBORDER");
    g.exBorderWidth = r.integer("EXBORDERWIDTH", g.exBorderWidth, 0, maxPixels);
    return g;
}

} // namespace

SkinSections readSkinSections(const QString& skinName, const SkinOptions& options,
                              const QHash<QString, QImage>& images,
                              const QSet<QString>& otherEntries) {
    SkinSections result;
    Inheritance inheritance(skinName, options);
    // GLOBALINFO goes through the same inheritance, so it may have a PARENTCLASS, but it is kept
    // out of sections and order.
    for (const QString& section : std::as_const(options.sectionOrder)) {
        const SectionReader reader(skinName, section, inheritance.chain(section), images,
                                   otherEntries);
        if (section == globalInfo) {
            result.global = readGlobalInfo(reader);
            continue;
        }
        // Keyed by the upper-case name, which Skin::section looks up exactly.
        result.sections.insert(section, readSection(section, reader));
        result.order.append(section);
    }
    return result;
}
