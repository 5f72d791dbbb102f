// Reading and writing follow the Windows profile functions, which the timetable file was made for:
// - section and key names match regardless of letter case; of duplicate sections or keys the first
//   one counts, for reading and for writing;
// - names and values are read and written as IniValue.h says: blanks and a pair of quotes dropped;
// - a line is cut at a NUL character for reading, as the profile functions read C strings; the
//   bytes after it stay in the file unless the line's value is replaced;
// - a line whose first non-blank character is '[' opens a section (up to ']' or the line end), one
//   starting with ';' is a comment, other lines without '=' are ignored;
// - an existing key's value is replaced within its own line; a missing key goes after the last
//   non-blank line of its section (a key, a comment or any other line), so blank lines before the
//   next header stay there; a missing section goes to the end of the file. Every other byte of the
//   file stays as it was.
// - a value with a NUL cannot be stored (every reader cuts the line there): the write is refused
//   before anything reaches the disk.

#include "platform/ini/IniDocument.h"

#include "platform/ini/IniValue.h"

#include <algorithm>
#include <tuple>
#include <utility>

using namespace Ini;

bool TIniFile::Document::setContents(QByteArray bytes) {
    const auto detected = detectEncoding(bytes);
    if (!detected)
        return false;
    raw = std::move(bytes);
    std::tie(encoding, bom) = *detected;
    contentEnd = bom + (raw.size() - bom) / unit() * unit();
    // A file whose lines end in LF alone (as editors on Linux save it) gets no CR LF mixed in.
    lineEnd = QStringLiteral("\r\n");
    for (qsizetype p = bom; p < contentEnd; p += unit()) {
        if (unitAt(p) == u'\n')
            lineEnd = QStringLiteral("\n");
        if (unitAt(p) == u'\n' || unitAt(p) == u'\r')
            break;
    }
    sections.clear();
    sectionIndex.clear();
    replaced.clear();

    qsizetype open = -1; // the section whose body is being read, -1 for a duplicate or none
    qsizetype pos = bom;
    Line line;
    while (nextLine(pos, line)) {
        const Parsed parsed = parse(line, true);
        if (parsed.kind != Parsed::Kind::Section)
            continue;
        if (open >= 0)
            sections[open].bodyEnd = line.start;
        open = -1;
        const QString key = parsed.name.toCaseFolded();
        if (sectionIndex.contains(key))
            continue;
        Section section;
        section.name = parsed.name;
        section.bodyStart = line.next;
        section.bodyEnd = contentEnd;
        open = static_cast<qsizetype>(sections.size());
        sections.push_back(std::move(section));
        sectionIndex.insert(key, open);
    }
    return true;
}

bool TIniFile::Document::nextLine(qsizetype& pos, Line& line) const {
    if (pos >= contentEnd)
        return false;
    const qsizetype u = unit();
    line.start = pos;
    for (qsizetype p = pos; p < contentEnd; p += u) {
        const char16_t c = unitAt(p);
        if (c == u'\n' || c == u'\r') {
            line.end = p;
            line.next = p + u;
            if (c == u'\r' && line.next < contentEnd && unitAt(line.next) == u'\n')
                line.next += u;
            pos = line.next;
            return true;
        }
    }
    line.end = line.next = pos = contentEnd;
    return true;
}

TIniFile::Document::Parsed TIniFile::Document::parse(const Line& line, bool headersOnly) const {
    Parsed parsed;
    const qsizetype u = unit();
    qsizetype p = line.start;
    while (p < line.end && (unitAt(p) == u' ' || unitAt(p) == u'\t'))
        p += u;
    if (p == line.end || unitAt(p) == 0)
        return parsed; // what a NUL cuts off is not read, so such a line is blank
    parsed.kind = Parsed::Kind::Other;
    const char16_t first = unitAt(p);
    if (first == u'[') {
        qsizetype close = p + u;
        while (close < line.end && unitAt(close) != u']' && unitAt(close) != 0)
            close += u;
        parsed.kind = Parsed::Kind::Section;
        parsed.name = trimBlanks(decode(p + u, close));
        return parsed;
    }
    if (headersOnly || first == u';')
        return parsed;
    qsizetype eq = -1;
    qsizetype stop = p;
    for (; stop < line.end && unitAt(stop) != 0; stop += u) {
        if (eq < 0 && unitAt(stop) == u'=')
            eq = stop;
    }
    if (eq < 0)
        return parsed;
    parsed.kind = Parsed::Kind::Key;
    parsed.name = trimBlanks(decode(line.start, eq));
    parsed.eq = eq;
    parsed.stop = stop;
    return parsed;
}

// Keys are indexed per section when the section is first asked for, so a huge section that is
// never asked for costs no memory.
void TIniFile::Document::indexKeys(Section& section) const {
    if (section.indexed)
        return;
    section.indexed = true;
    section.insertAt = section.bodyStart;
    qsizetype pos = section.bodyStart;
    Line line;
    while (pos < section.bodyEnd && nextLine(pos, line)) {
        const Parsed parsed = parse(line, false);
        if (parsed.kind != Parsed::Kind::Blank)
            section.insertAt = line.next;
        if (parsed.kind != Parsed::Kind::Key)
            continue;
        const QString key = parsed.name.toCaseFolded();
        if (!section.keys.contains(key))
            section.keys.insert(key, line.start);
    }
}

QString TIniFile::Document::read(const QString& section, const QString& key, const QString& def) {
    const Section* found = findSection(section);
    if (!found)
        return def;
    const auto it = found->keys.constFind(fold(key));
    if (it == found->keys.cend())
        return def;
    return storedValue(*found, it.value());
}

bool TIniFile::Document::contains(const QString& section, const QString& key) {
    const Section* found = findSection(section);
    return found && found->keys.contains(fold(key));
}

void TIniFile::Document::write(const QString& section, const QString& key, const QString& value) {
    Section& target = sectionForWrite(section);
    const QString folded = fold(key);
    const auto it = target.keys.constFind(folded);
    if (it == target.keys.cend()) {
        target.added.push_back({trimBlanks(key), value});
        target.keys.insert(folded, -static_cast<qsizetype>(target.added.size()));
        return;
    }
    const qsizetype ref = it.value();
    if (ref < 0) {
        target.added[-1 - ref].value = value;
        return;
    }
    replaced.erase(ref);
    if (storedValue(target, ref) == value)
        return; // the line stays as it is, in whatever form it holds the value
    // The blanks after '=' belong to the line's layout, which stays; the old value goes.
    const Line line = lineAt(ref);
    const Parsed parsed = parse(line, false);
    qsizetype valueStart = parsed.eq + unit();
    while (valueStart < parsed.stop && isBlank(QChar(unitAt(valueStart))))
        valueStart += unit();
    replaced[ref] = {line.end, decode(line.start, valueStart), value};
}

TIniFile::Document::Section* TIniFile::Document::findSection(const QString& name) {
    const qsizetype index = sectionIndex.value(fold(name), -1);
    if (index < 0)
        return nullptr;
    Section& section = sections[index];
    indexKeys(section);
    return &section;
}

TIniFile::Document::Section& TIniFile::Document::sectionForWrite(const QString& name) {
    if (Section* section = findSection(name))
        return *section;
    Section section;
    section.name = trimBlanks(name);
    section.indexed = true;
    sectionIndex.insert(fold(name), static_cast<qsizetype>(sections.size()));
    sections.push_back(std::move(section));
    return sections.back();
}

QString TIniFile::Document::storedValue(const Section& section, qsizetype ref) const {
    if (ref < 0)
        return section.added[-1 - ref].value;
    if (const auto it = replaced.find(ref); it != replaced.end())
        return it->second.value;
    const Parsed parsed = parse(lineAt(ref), false);
    return valueFromFile(decode(parsed.eq + unit(), parsed.stop));
}

bool TIniFile::Document::hasChanges() const {
    return !replaced.empty() || std::any_of(sections.begin(), sections.end(),
                                            [](const Section& s) { return !s.added.empty(); });
}

QByteArray TIniFile::Document::serialize() const {
    std::vector<QString> newTexts;
    for (const Section& section : sections) {
        if (section.bodyStart < 0 && !section.added.empty())
            newTexts.push_back(section.name);
        for (const AddedKey& key : section.added)
            newTexts.push_back(key.name + valueForFile(key.value));
    }
    for (const auto& [start, replacement] : replaced)
        newTexts.push_back(replacement.prefix + valueForFile(replacement.value));
    if (!std::all_of(newTexts.begin(), newTexts.end(),
                     [&](const QString& text) { return fits(encoding, text); }))
        return serializeAsUtf16();

    QByteArray out = serializeAs(encoding);
    // Bytes that happen to form UTF-8 ("Ă©" is C3 A9) or a mark would be read back as other
    // letters.
    const auto readBack = detectEncoding(out);
    if (!readBack || (encoding == Encoding::Cp1250 && readBack->first != Encoding::Cp1250))
        return serializeAsUtf16();
    return out;
}

QByteArray TIniFile::Document::serializeAsUtf16() const {
    // A text starting with U+0000 would carry the UTF-32LE mark in little-endian form; the
    // big-endian form has no such twin.
    QByteArray out = serializeAs(Encoding::Utf16Le);
    return detectEncoding(out) ? out : serializeAs(Encoding::Utf16Be);
}

QByteArray TIniFile::Document::serializeAs(Encoding target) const {
    struct Edit {
        qsizetype at;
        int order; // at one place, insertions come before the line that starts there
        const Section* section;
        const Replacement* replacement;
    };
    std::vector<Edit> edits;
    for (const Section& section : sections) {
        if (section.added.empty())
            continue;
        const bool isNew = section.bodyStart < 0;
        edits.push_back({isNew ? contentEnd : section.insertAt, isNew ? 1 : 0, &section, nullptr});
    }
    for (const auto& [start, replacement] : replaced)
        edits.push_back({start, 2, nullptr, &replacement});
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });

    // A file keeps its own mark, or its lack of one.
    QByteArray out = target == encoding ? raw.left(bom) : bomOf(target);
    out.reserve(raw.size() + 256);
    qsizetype pos = bom;
    bool atLineStart = true;
    const auto copyRaw = [&](qsizetype to) {
        if (to <= pos)
            return;
        if (target == encoding)
            out.append(raw.constData() + pos, to - pos);
        else
            out.append(encodeText(target, decode(pos, to)));
        if (to <= contentEnd) {
            const char16_t last = unitAt(to - unit());
            atLineStart = last == u'\n' || last == u'\r';
        }
        pos = to;
    };
    const auto appendText = [&](const QString& text) { out.append(encodeText(target, text)); };

    for (const Edit& edit : edits) {
        copyRaw(edit.at);
        if (edit.replacement) {
            appendText(edit.replacement->prefix + valueForFile(edit.replacement->value));
            pos = edit.replacement->lineEnd;
            atLineStart = false;
            continue;
        }
        if (!atLineStart)
            appendText(lineEnd);
        if (edit.section->bodyStart < 0)
            appendText(u'[' + edit.section->name + u']' + lineEnd);
        for (const AddedKey& key : edit.section->added)
            appendText(key.name + u'=' + valueForFile(key.value) + lineEnd);
        atLineStart = true;
    }
    copyRaw(raw.size());
    return out;
}
