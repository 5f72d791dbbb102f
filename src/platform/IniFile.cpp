// Reading and writing follow the Windows profile functions, which the timetable file was made for:
// - section and key names match regardless of letter case; of duplicate sections or keys the first
//   one counts, for reading and for writing;
// - blanks around names, around '=' and around a value are dropped, and then one pair of matching
//   quotes (' or ") around the value; a value that would lose something that way is written
//   inside double quotes, so that every text comes back exactly;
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
// Text is Windows-1250 unless the file starts with a UTF-16LE, UTF-16BE or UTF-8 byte order mark,
// or is valid UTF-8 with at least one multi-byte sequence and no mark, as editors on Linux save it;
// such a file is written back as UTF-8 without a mark, and a UTF-16BE one as UTF-16BE. Windows-1250
// text with accents is practically never valid UTF-8 ("ő" alone is the byte 0xF5), and a file of
// plain ASCII reads the same either way. A text that the file's encoding cannot hold, or that would
// make a Windows-1250 file read as another encoding next time, turns the file into UTF-16LE, which
// the profile functions read too.
// A file we cannot decode is not ours: one with a UTF-32 mark, one whose UTF-8 mark is followed by
// bytes that are no UTF-8, and one without a mark that starts like UTF-16 or UTF-32 text (Latin
// letters and NUL bytes). Anything written into it would be in the wrong encoding, so nothing of
// it is read and it is never replaced.

#include "platform/IniFile.h"

#include "platform/text/AtomicWrite.h"
#include "platform/text/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

enum class Encoding { Cp1250, Utf8, Utf16Le, Utf16Be };

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");
constexpr QByteArrayView kUtf16LeBom("\xFF\xFE");
constexpr QByteArrayView kUtf16BeBom("\xFE\xFF");
// With their lengths: an array would end at its first NUL.
constexpr QByteArrayView kUtf32LeBom("\xFF\xFE\x00\x00", 4);
constexpr QByteArrayView kUtf32BeBom("\x00\x00\xFE\xFF", 4);

bool isUtf16(Encoding encoding) {
    return encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be;
}

QByteArray bomOf(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8:
        return kUtf8Bom.toByteArray();
    case Encoding::Utf16Le:
        return kUtf16LeBom.toByteArray();
    case Encoding::Utf16Be:
        return kUtf16BeBom.toByteArray();
    case Encoding::Cp1250:
        break;
    }
    return {};
}

enum class Utf8Form { Invalid, Ascii, Multibyte };

// Valid UTF-8 has no overlong forms, no surrogates and nothing past U+10FFFF.
Utf8Form utf8Form(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    bool multibyte = false;
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        char32_t least = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            least = 0x10000;
        } else {
            return Utf8Form::Invalid;
        }
        if (end - p < length)
            return Utf8Form::Invalid;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return Utf8Form::Invalid;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return Utf8Form::Invalid;
        multibyte = true;
        p += length;
    }
    return multibyte ? Utf8Form::Multibyte : Utf8Form::Ascii;
}

// Text without a mark whose first four bytes hold NULs in the pattern of UTF-16 or UTF-32 text
// that starts with two characters below U+0100: no Windows-1250 or UTF-8 timetable has them.
bool looksLikeWideTextWithoutMark(QByteArrayView bytes) {
    if (bytes.size() < 4)
        return false;
    bool nul[4];
    for (int i = 0; i < 4; ++i)
        nul[i] = bytes[i] == '\0';
    const bool utf16le = !nul[0] && nul[1] && !nul[2] && nul[3];
    const bool utf16be = nul[0] && !nul[1] && nul[2] && !nul[3];
    const bool utf32le = !nul[0] && nul[1] && nul[2] && nul[3];
    const bool utf32be = nul[0] && nul[1] && nul[2] && !nul[3];
    return utf16le || utf16be || utf32le || utf32be;
}

// The encoding of a file's bytes and the length of its mark; nothing for a file we cannot decode.
std::optional<std::pair<Encoding, qsizetype>> detectEncoding(QByteArrayView bytes) {
    if (bytes.startsWith(kUtf32LeBom) || bytes.startsWith(kUtf32BeBom))
        return std::nullopt;
    if (bytes.startsWith(kUtf16LeBom))
        return std::pair(Encoding::Utf16Le, kUtf16LeBom.size());
    if (bytes.startsWith(kUtf16BeBom))
        return std::pair(Encoding::Utf16Be, kUtf16BeBom.size());
    if (bytes.startsWith(kUtf8Bom)) {
        if (utf8Form(bytes.sliced(kUtf8Bom.size())) == Utf8Form::Invalid)
            return std::nullopt;
        return std::pair(Encoding::Utf8, kUtf8Bom.size());
    }
    if (looksLikeWideTextWithoutMark(bytes))
        return std::nullopt;
    const bool utf8 = utf8Form(bytes) == Utf8Form::Multibyte;
    return std::pair(utf8 ? Encoding::Utf8 : Encoding::Cp1250, qsizetype(0));
}

QString decodeBytes(Encoding encoding, const char* data, qsizetype size) {
    switch (encoding) {
    case Encoding::Utf8: {
        // QString::fromUtf8 drops a byte order mark at the start of what it is given; past the
        // file's first bytes it is a character of the text (a value may start with U+FEFF).
        QString marks;
        while (QByteArrayView(data, size).startsWith(kUtf8Bom)) {
            marks += QChar(0xFEFF);
            data += kUtf8Bom.size();
            size -= kUtf8Bom.size();
        }
        return marks + QString::fromUtf8(data, size);
    }
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
        // Unit by unit, so that even a lone surrogate survives unchanged; an odd last byte is no
        // character at all.
        const int low = encoding == Encoding::Utf16Le ? 0 : 1;
        QString text(size / 2, Qt::Uninitialized);
        QChar* out = text.data();
        for (qsizetype i = 0; i < size / 2; ++i) {
            const auto lo = static_cast<unsigned char>(data[2 * i + low]);
            const auto hi = static_cast<unsigned char>(data[2 * i + 1 - low]);
            out[i] = QChar(char16_t(lo | (hi << 8)));
        }
        return text;
    }
    case Encoding::Cp1250:
        break;
    }
    return Cp1250::decode(QByteArray::fromRawData(data, size));
}

QByteArray encodeText(Encoding encoding, const QString& text) {
    switch (encoding) {
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
        const int low = encoding == Encoding::Utf16Le ? 0 : 1;
        QByteArray bytes(text.size() * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            bytes[2 * i + low] = static_cast<char>(c & 0xFF);
            bytes[2 * i + 1 - low] = static_cast<char>(c >> 8);
        }
        return bytes;
    }
    case Encoding::Cp1250:
        break;
    }
    return Cp1250::encode(text);
}

bool fits(Encoding encoding, const QString& text) {
    switch (encoding) {
    case Encoding::Utf8:
        return text.isValidUtf16(); // a lone surrogate has no UTF-8 form
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        return true;
    case Encoding::Cp1250:
        break;
    }
    return Cp1250::canEncode(text);
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QString trimBlanks(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

bool hasEnclosingQuotes(const QString& text) {
    return text.size() >= 2 && isQuote(text.front()) && text.back() == text.front();
}

QString valueFromFile(const QString& stored) {
    const QString value = trimBlanks(stored);
    return hasEnclosingQuotes(value) ? value.mid(1, value.size() - 2) : value;
}

// One line a key: a line break inside a value would end it and start a stray line.
QString oneLine(QString value) {
    return value.replace(u'\r', u' ').replace(u'\n', u' ');
}

QString valueForFile(const QString& value) {
    const bool blankEdge = !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()));
    if (blankEdge || hasEnclosingQuotes(value))
        return u'"' + value + u'"';
    return value;
}

QString fold(const QString& name) {
    return trimBlanks(name).toCaseFolded();
}

} // namespace

struct TIniFile::Document {
    struct Line {
        qsizetype start = 0;
        qsizetype end = 0;  // before the line end
        qsizetype next = 0; // after the line end
    };

    struct Parsed {
        enum class Kind { Blank, Other, Section, Key } kind = Kind::Blank;
        QString name;        // blanks dropped
        qsizetype eq = -1;   // a key's '='
        qsizetype stop = -1; // where a NUL or the line end stops the value
    };

    struct AddedKey {
        QString name;
        QString value;
    };

    struct Section {
        QString name;
        qsizetype bodyStart = -1; // -1: a section this object adds at the end
        qsizetype bodyEnd = -1;
        bool indexed = false;
        qsizetype insertAt = -1;
        // folded name -> start of its line, or -1 - index into added
        QHash<QString, qsizetype> keys;
        std::vector<AddedKey> added;
    };

    struct Replacement {
        qsizetype lineEnd = 0;
        QString prefix; // the line up to the old value
        QString value;
    };

    QByteArray raw;
    Encoding encoding = Encoding::Cp1250;
    qsizetype bom = 0;
    qsizetype contentEnd = 0;                 // raw size without an odd last byte of a UTF-16 file
    QString lineEnd = QStringLiteral("\r\n"); // for added lines: the file's own
    bool replaceable = true;                  // false when the file exists but could not be read
    Unreadable unreadable = Unreadable::No;

    std::vector<Section> sections; // in the order of first appearance, added ones last
    QHash<QString, qsizetype> sectionIndex;
    std::map<qsizetype, Replacement> replaced; // by line start

    // False, with nothing set, for bytes we cannot decode.
    bool setContents(QByteArray bytes);

    qsizetype unit() const { return isUtf16(encoding) ? 2 : 1; }
    char16_t unitAt(qsizetype offset) const {
        const auto* data = reinterpret_cast<const unsigned char*>(raw.constData());
        if (encoding == Encoding::Utf16Le)
            return char16_t(data[offset] | (data[offset + 1] << 8));
        if (encoding == Encoding::Utf16Be)
            return char16_t((data[offset] << 8) | data[offset + 1]);
        return data[offset];
    }
    QString decode(qsizetype from, qsizetype to) const {
        return decodeBytes(encoding, raw.constData() + from, to - from);
    }

    bool nextLine(qsizetype& pos, Line& line) const;
    Line lineAt(qsizetype start) const {
        Line line;
        nextLine(start, line);
        return line;
    }
    Parsed parse(const Line& line, bool headersOnly) const;

    void indexKeys(Section& section) const;
    Section* findSection(const QString& name);
    Section& sectionForWrite(const QString& name);
    QString storedValue(const Section& section, qsizetype ref) const;

    bool hasChanges() const;
    QByteArray serialize() const;
    QByteArray serializeAs(Encoding target) const;
    QByteArray serializeAsUtf16() const;
};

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

TIniFile::TIniFile(QString path) : m_path(std::move(path)) {}

QString TIniFile::fullPath() const {
    return QDir::toNativeSeparators(QFileInfo(m_path).absoluteFilePath());
}

TIniFile::~TIniFile() = default;

TIniFile::Document& TIniFile::doc() const {
    if (m_doc)
        return *m_doc;
    m_doc = std::make_unique<Document>();
    const QFileInfo info(m_path);
    if (!info.exists())
        return *m_doc;
    // A folder, a device or a pipe (which could block the read forever) is not read, and neither
    // is a file over the cap or one we cannot decode; none of them may be replaced by what little
    // we know of it.
    m_doc->replaceable = false;
    m_doc->unreadable = Unreadable::Other;
    bool complete = false;
    QByteArray bytes;
    if (info.isFile() && info.size() > MaxFileSize)
        m_doc->unreadable = Unreadable::TooLarge;
    if (info.isFile() && info.size() <= MaxFileSize) {
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly)) {
            // read(n) sets aside n bytes, so ask for what the file holds, then go on in small
            // pieces in case it grew meanwhile; one byte past the cap is enough to know.
            qint64 want = info.size() + 1;
            for (;;) {
                const QByteArray piece = file.read(want);
                bytes += piece;
                if (piece.isEmpty() || bytes.size() > MaxFileSize)
                    break;
                want = std::min<qint64>(64 * 1024, MaxFileSize + 1 - bytes.size());
            }
            complete = file.error() == QFileDevice::NoError && bytes.size() <= MaxFileSize;
            if (bytes.size() > MaxFileSize)
                m_doc->unreadable = Unreadable::TooLarge;
        }
    }
    if (complete)
        m_doc->unreadable = Unreadable::UnknownEncoding;
    if (complete && m_doc->setContents(std::move(bytes))) {
        m_doc->replaceable = true;
        m_doc->unreadable = Unreadable::No;
    }
    return *m_doc;
}

TIniFile::Unreadable TIniFile::unreadable() const {
    return doc().unreadable;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    Document& d = doc();
    const Document::Section* found = d.findSection(section);
    if (!found)
        return def;
    const auto it = found->keys.constFind(fold(key));
    if (it == found->keys.cend())
        return def;
    return d.storedValue(*found, it.value());
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& text) {
    if (text.contains(QChar(0)))
        throw EIniFileException(
            QStringLiteral("Unable to write to %1: the value of %2 in [%3] holds "
                           "a NUL character")
                .arg(fullPath(), trimBlanks(key), trimBlanks(section)));
    const QString value = oneLine(text);
    Document& d = doc();
    Document::Section& target = d.sectionForWrite(section);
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
    d.replaced.erase(ref);
    if (d.storedValue(target, ref) == value)
        return; // the line stays as it is, in whatever form it holds the value
    // The blanks after '=' belong to the line's layout, which stays; the old value goes.
    const Document::Line line = d.lineAt(ref);
    const Document::Parsed parsed = d.parse(line, false);
    qsizetype valueStart = parsed.eq + d.unit();
    while (valueStart < parsed.stop && isBlank(QChar(d.unitAt(valueStart))))
        valueStart += d.unit();
    d.replaced[ref] = {line.end, d.decode(line.start, valueStart), value};
}

void TIniFile::UpdateFile() {
    if (!m_doc || !m_doc->hasChanges())
        return;
    const auto fail = [this] {
        return EIniFileException(QStringLiteral("Unable to write to ") + fullPath());
    };
    if (!m_doc->replaceable)
        throw fail();
    QByteArray bytes = m_doc->serialize();
    // What we could not read back ourselves (a file of NULs turned UTF-16 gains a UTF-32 mark)
    // would be lost to the next start.
    if (!detectEncoding(bytes) || !writeFileAtomically(m_path, bytes))
        throw fail();
    m_doc->setContents(std::move(bytes));
}
