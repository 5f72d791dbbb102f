#pragma once

#include "platform/KvaltorError.h"

#include <QString>

// Raised when the file cannot be written; the message is "Unable to write to <full path>".
class EIniFileException final : public KvaltorError {
public:
    using KvaltorError::KvaltorError;
};

// An INI file with the rules of the Windows profile functions (see IniFile.cpp for the details).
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
    void WriteString(const QString& section, const QString& key, const QString& value);
    // Writes the collected changes; throws EIniFileException. Does nothing when nothing changed.
    void UpdateFile();

private:
    struct Document;
    QString m_path;
    mutable Document* m_doc = nullptr; // loaded on first use
};
