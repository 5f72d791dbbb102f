/*
 * Parses a skin's Options.dat. It strips a UTF-8 mark, rejects control bytes, decodes the rest
 * through Cp1250::decode and normalises line endings. It then fills upper-cased sections and keys
 * in order of first appearance. Every fault throws SkinLoadError with a line number.
 */
#include "appearance/SkinOptions.h"

#include "appearance/PackedSkin.h"
#include "platform/Cp1250.h"

namespace {

[[noreturn]] void fail(const QString& message) {
    throw SkinLoadError(message);
}

QString shown(const QString& line) {
    constexpr int maxShown = 40;
    // Long lines are cut to 40 characters plus an ellipsis in messages.
    return line.size() > maxShown ? line.left(maxShown) + QStringLiteral("…") : line;
}

// Binary data decodes to "text" in an 8-bit code page; control bytes are what give it away.
void requireText(const QByteArray& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<uchar>(text[i]);
        // Tab, CR and LF are the only bytes below 0x20 allowed.
        if (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n')
            fail(QStringLiteral("Options.dat is not text: control byte 0x%1 at offset %2")
                     .arg(byte, 2, 16, QLatin1Char('0'))
                     .arg(i));
    }
}

} // namespace

QString SkinOptions::value(const QString& section, const QString& key, const QString& def) const {
    // Upper-casing both names makes lookup ignore case; def is returned when the section or the
    // key is missing.
    const auto s = sections.constFind(section.toUpper());
    if (s == sections.constEnd())
        return def;
    const auto v = s->constFind(key.toUpper());
    return v == s->constEnd() ? def : *v;
}

SkinOptions parseSkinOptions(const QByteArray& text) {
    QByteArray bytes = text;
    if (bytes.startsWith("\xEF\xBB\xBF")) // an editor's UTF-8 mark carries no meaning here
        bytes.remove(0, 3);
    requireText(bytes);

    QString all = Cp1250::decode(bytes);
    // CRLF is replaced before lone CR, else each CRLF would become two line breaks and shift the
    // reported line numbers.
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = all.split(QLatin1Char('\n'));

    SkinOptions options;
    QHash<QString, QString>* current = nullptr;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        const qsizetype lineNumber = n + 1;
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed().toUpper();
            if (name.isEmpty())
                fail(QStringLiteral("Options.dat line %1 has an empty section name")
                         .arg(lineNumber));
            // A repeated header reopens the same section, which keeps its first position.
            if (!options.sections.contains(name))
                options.sectionOrder.append(name);
            // The outer hash grows only here, and the pointer is renewed at once, so it never
            // outlives a rehash.
            current = &options.sections[name];
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            fail(QStringLiteral("Options.dat line %1 is neither [SECTION] nor KEY=VALUE: \"%2\"")
                     .arg(lineNumber)
                     .arg(shown(line)));
        // Only the first '=' splits, so "A=b=c" gives key A the value "b=c".
        const QString key = line.left(eq).trimmed().toUpper();
        if (key.isEmpty())
            fail(QStringLiteral("Options.dat line %1 has a value without a key").arg(lineNumber));
        if (!current)
            fail(QStringLiteral("Options.dat line %1 has a key before the first [SECTION]")
                     .arg(lineNumber));
        // A repeated key keeps its first value.
        if (!current->contains(key))
            current->insert(key, line.mid(eq + 1).trimmed());
    }
    if (options.sections.isEmpty())
        fail(QStringLiteral("Options.dat holds no [SECTION]"));
    return options;
}
