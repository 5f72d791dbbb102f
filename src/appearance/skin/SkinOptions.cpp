#include "appearance/skin/SkinOptions.h"

#include "appearance/skin/PackedSkin.h"
#include "platform/text/Cp1250.h"

#include <utility>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw SkinLoadError(message);
}

QString shown(const QString& line) {
    constexpr int maxShown = 40;
    return line.size() > maxShown ? line.left(maxShown) + QStringLiteral("…") : line;
}

// Binary data decodes to "text" in an 8-bit code page; control bytes are what give it away.
void requireText(QByteArrayView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<uchar>(text[i]);
        if (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n')
            fail(QStringLiteral("Options.dat is not text: control byte 0x%1 at offset %2")
                     .arg(byte, 2, 16, QLatin1Char('0'))
                     .arg(i));
    }
}

// The option text without an editor's UTF-8 mark, refused when too large or not text at all.
QString decodedText(const QByteArray& text) {
    if (text.size() > SkinOptions::maxTextBytes)
        fail(QStringLiteral(
                 "Options.dat is %1 bytes, more than the %2 bytes an option text may have")
                 .arg(text.size())
                 .arg(SkinOptions::maxTextBytes));
    QByteArrayView bytes = text;
    if (bytes.startsWith("\xEF\xBB\xBF")) // an editor's UTF-8 mark carries no meaning here
        bytes = bytes.sliced(3);
    requireText(bytes);
    return Cp1250::decode(bytes.toByteArray());
}

// Calls read(line, number) for each line, blanks around it dropped. Lines end in CRLF, LF or a
// lone CR; they are looked at in place rather than split apart.
template <typename Read> void forEachLine(const QString& all, Read read) {
    qsizetype lineNumber = 0;
    for (qsizetype start = 0; start <= all.size();) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        const QStringView line = QStringView(all).sliced(start, end - start).trimmed();
        if (end < all.size() && all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n')
            ++end;
        start = end + 1;
        read(line, ++lineNumber);
    }
}

// Collects the sections and their keys line by line, within the limits a skin has.
class OptionsReader final {
public:
    void read(QStringView line, qsizetype lineNumber) {
        if (line.isEmpty() || line.startsWith(u';'))
            return;
        if (line.startsWith(u'[') && line.endsWith(u']'))
            openSection(line, lineNumber);
        else
            addKey(line, lineNumber);
    }

    SkinOptions finish() {
        if (m_options.sections.isEmpty())
            fail(QStringLiteral("Options.dat holds no [SECTION]"));
        return std::move(m_options);
    }

private:
    void openSection(QStringView line, qsizetype lineNumber) {
        const QString name = line.sliced(1, line.size() - 2).trimmed().toString().toUpper();
        if (name.isEmpty())
            fail(QStringLiteral("Options.dat line %1 has an empty section name").arg(lineNumber));
        if (!m_options.sections.contains(name)) {
            if (m_options.sectionOrder.size() == SkinOptions::maxSections)
                fail(QStringLiteral("Options.dat holds more than the %1 sections a skin may have")
                         .arg(SkinOptions::maxSections));
            m_options.sectionOrder.append(name);
        }
        m_current = &m_options.sections[name];
    }

    // Of a key given twice in a section, the first counts.
    void addKey(QStringView line, qsizetype lineNumber) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            fail(QStringLiteral("Options.dat line %1 is neither [SECTION] nor KEY=VALUE: \"%2\"")
                     .arg(lineNumber)
                     .arg(shown(line.toString())));
        const QString key = line.first(eq).trimmed().toString().toUpper();
        if (key.isEmpty())
            fail(QStringLiteral("Options.dat line %1 has a value without a key").arg(lineNumber));
        if (!m_current)
            fail(QStringLiteral("Options.dat line %1 has a key before the first [SECTION]")
                     .arg(lineNumber));
        if (m_current->contains(key))
            return;
        if (m_keyCount == SkinOptions::maxKeys)
            fail(QStringLiteral("Options.dat holds more than the %1 keys a skin may have")
                     .arg(SkinOptions::maxKeys));
        ++m_keyCount;
        m_current->insert(key, line.sliced(eq + 1).trimmed().toString());
    }

    SkinOptions m_options;
    QHash<QString, QString>* m_current = nullptr; // the section being read
    int m_keyCount = 0;
};

} // namespace

QString SkinOptions::value(const QString& section, const QString& key, const QString& def) const {
    const auto s = sections.constFind(section.toUpper());
    if (s == sections.constEnd())
        return def;
    const auto v = s->constFind(key.toUpper());
    return v == s->constEnd() ? def : *v;
}

SkinOptions parseSkinOptions(const QByteArray& text) {
    const QString all = decodedText(text);
    OptionsReader reader;
    forEachLine(
        all, [&reader](QStringView line, qsizetype lineNumber) { reader.read(line, lineNumber); });
    return reader.finish();
}
