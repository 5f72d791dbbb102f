#include "appearance/skin/SkinOptions.h"

#include "appearance/skin/PackedSkin.h"
#include "platform/text/Cp1250.h"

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

} // namespace

QString SkinOptions::value(const QString& section, const QString& key, const QString& def) const {
    const auto s = sections.constFind(section.toUpper());
    if (s == sections.constEnd())
        return def;
    const auto v = s->constFind(key.toUpper());
    return v == s->constEnd() ? def : *v;
}

SkinOptions parseSkinOptions(const QByteArray& text) {
    if (text.size() > SkinOptions::maxTextBytes)
        fail(QStringLiteral(
                 "Options.dat is %1 bytes, more than the %2 bytes an option text may have")
                 .arg(text.size())
                 .arg(SkinOptions::maxTextBytes));
    QByteArrayView bytes = text;
    if (bytes.startsWith("\xEF\xBB\xBF")) // an editor's UTF-8 mark carries no meaning here
        bytes = bytes.sliced(3);
    requireText(bytes);

    const QString all = Cp1250::decode(bytes.toByteArray());
    SkinOptions options;
    QHash<QString, QString>* current = nullptr;
    int keyCount = 0;
    qsizetype lineNumber = 0;
    // Lines end in CRLF, LF or a lone CR; they are looked at in place rather than split apart.
    for (qsizetype start = 0; start <= all.size();) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        const QStringView line = QStringView(all).sliced(start, end - start).trimmed();
        if (end < all.size() && all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n')
            ++end;
        start = end + 1;
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.sliced(1, line.size() - 2).trimmed().toString().toUpper();
            if (name.isEmpty())
                fail(QStringLiteral("Options.dat line %1 has an empty section name")
                         .arg(lineNumber));
            if (!options.sections.contains(name)) {
                if (options.sectionOrder.size() == SkinOptions::maxSections)
                    fail(QStringLiteral("Options.dat holds more than the %1 sections a skin may "
                                        "have")
                             .arg(SkinOptions::maxSections));
                options.sectionOrder.append(name);
            }
            current = &options.sections[name];
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            fail(QStringLiteral("Options.dat line %1 is neither [SECTION] nor KEY=VALUE: \"%2\"")
                     .arg(lineNumber)
                     .arg(shown(line.toString())));
        const QString key = line.first(eq).trimmed().toString().toUpper();
        if (key.isEmpty())
            fail(QStringLiteral("Options.dat line %1 has a value without a key").arg(lineNumber));
        if (!current)
            fail(QStringLiteral("Options.dat line %1 has a key before the first [SECTION]")
                     .arg(lineNumber));
        if (current->contains(key))
            continue;
        if (keyCount == SkinOptions::maxKeys)
            fail(QStringLiteral("Options.dat holds more than the %1 keys a skin may have")
                     .arg(SkinOptions::maxKeys));
        ++keyCount;
        current->insert(key, line.sliced(eq + 1).trimmed().toString());
    }
    if (options.sections.isEmpty())
        fail(QStringLiteral("Options.dat holds no [SECTION]"));
    return options;
}
