#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// The option text of a skin (Options.dat): INI-style sections of key=value lines, Windows-1250,
// CRLF or LF line ends, ';' comment lines. Section and key names are held in upper case and values
// trimmed; the first of duplicate keys wins, also across repeated sections of one name.
struct SkinOptions {
    // What one option text may hold. A real skin has a few hundred sections and a few thousand
    // keys in well under a megabyte; the limits keep a hostile text from taking memory and time
    // without bound.
    static constexpr int maxSections = 4096;
    static constexpr int maxKeys = 65536; // all sections together
    static constexpr qsizetype maxTextBytes = 8 * 1024 * 1024;

    QStringList sectionOrder; // first appearance in the text
    QHash<QString, QHash<QString, QString>> sections;

    // Section and key are matched without regard to letter case.
    QString value(const QString& section, const QString& key, const QString& def = {}) const;
};

// Throws SkinLoadError for text that is not an option text at all: control bytes, a line that is
// neither [SECTION] nor KEY=VALUE, a key before the first section, no section; and for text past
// the limits above.
SkinOptions parseSkinOptions(const QByteArray& text);
