#pragma once

#include "platform/text/KvaltorError.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Raised when the file cannot be written; the message says in Hungarian what failed and why
// ("Nem sikerült írni: <full path>: <reason>").
class EIniFileException final : public KvaltorError {
public:
    using KvaltorError::KvaltorError;
};

// An INI file with the rules of the Windows profile functions (see ini/IniDocument.cpp for the
// details and ini/IniEncoding.h for the encodings).
// The object is bound to a path and lives for one load or one save: reads come from the file as
// it is when first touched, writes are collected in memory and reach the disk in UpdateFile(),
// which replaces the file atomically.
class TIniFile final {
public:
    explicit TIniFile(QString path);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const QString& FileName() const { return m_path; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Whether the file has the key at all: an empty value is there, a missing key is not.
    bool ValueExists(const QString& section, const QString& key) const;
    // Throws EIniFileException for a value holding a NUL, which no line of the file can carry;
    // line breaks in a value become blanks.
    void WriteString(const QString& section, const QString& key, const QString& value);
    // Writes the collected changes; throws EIniFileException. Does nothing when nothing changed.
    void UpdateFile();

    // Why an existing file's keys could not be read (they all read as missing then, and the file
    // is never replaced): too large, in an encoding we cannot decode, not a plain file (a folder,
    // a device, a pipe), another user's link in a shared folder (see PathKind.h), or no
    // permission and the like.
    enum class Unreadable { No, TooLarge, UnknownEncoding, NotAFile, StrangersLink, Other };
    Unreadable unreadable() const;
    // The hexadecimal SHA-256 of the bytes first read, so that what was read can be recognised
    // later; empty for a missing file and for one not read whole.
    QByteArray digestAsRead() const;

    // Files larger than this are not read, and therefore never replaced. A timetable file is a
    // few KiB, but a stray large file beside the program (tens of MB) must still be kept whole
    // while our keys are written into it; the cap bounds what a huge one can cost, as the name
    // index grows with the file.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

private:
    struct Document;
    QString fullPath() const;
    QString whyNotReplaceable() const;
    Document& doc() const;

    QString m_path;
    mutable std::unique_ptr<Document> m_doc; // loaded on first use
};
