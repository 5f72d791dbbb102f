#pragma once

#include "platform/IniFile.h"
#include "platform/ini/IniEncoding.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <map>
#include <vector>

// The file's bytes as they were read, an index of its sections and keys, and the changes not yet
// written. Offsets are byte offsets into the raw bytes, so every byte no change touches is written
// back as it was.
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
    Ini::Encoding encoding = Ini::Encoding::Cp1250;
    qsizetype bom = 0;
    qsizetype contentEnd = 0;                 // raw size without an odd last byte of a UTF-16 file
    QString lineEnd = QStringLiteral("\r\n"); // for added lines: the file's own
    bool replaceable = true;                  // false when the file exists but could not be read
    Unreadable unreadable = Unreadable::No;
    QByteArray digest; // of the bytes read whole; empty when there were none

    std::vector<Section> sections; // in the order of first appearance, added ones last
    QHash<QString, qsizetype> sectionIndex;
    std::map<qsizetype, Replacement> replaced; // by line start

    // False, with nothing set, for bytes we cannot decode.
    bool setContents(QByteArray bytes);

    qsizetype unit() const { return Ini::isUtf16(encoding) ? 2 : 1; }
    char16_t unitAt(qsizetype offset) const {
        const auto* data = reinterpret_cast<const unsigned char*>(raw.constData());
        if (encoding == Ini::Encoding::Utf16Le)
            return char16_t(data[offset] | (data[offset + 1] << 8));
        if (encoding == Ini::Encoding::Utf16Be)
            return char16_t((data[offset] << 8) | data[offset + 1]);
        return data[offset];
    }
    QString decode(qsizetype from, qsizetype to) const {
        return Ini::decodeBytes(encoding, raw.constData() + from, to - from);
    }

    bool nextLine(qsizetype& pos, Line& line) const;
    Line lineAt(qsizetype start) const {
        Line line;
        nextLine(start, line);
        return line;
    }
    Parsed parse(const Line& line, bool headersOnly) const;

    // A key's value, or def where the section or the key is missing.
    QString read(const QString& section, const QString& key, const QString& def);
    bool contains(const QString& section, const QString& key);
    // Sets a key's value (one line, no NUL): a new key after its section's last line, a new
    // section at the end of the file, an existing key's value within its own line.
    void write(const QString& section, const QString& key, const QString& value);

    void indexKeys(Section& section) const;
    Section* findSection(const QString& name);
    Section& sectionForWrite(const QString& name);
    QString storedValue(const Section& section, qsizetype ref) const;

    bool hasChanges() const;
    QByteArray serialize() const;
    QByteArray serializeAs(Ini::Encoding target) const;
    QByteArray serializeAsUtf16() const;
};
