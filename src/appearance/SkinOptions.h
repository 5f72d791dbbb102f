#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// The option text of a skin (Options.dat): INI-style sections of key=value lines.
// Section and key names are held in upper case; the first of duplicates wins.
struct SkinOptions {
    QStringList sectionOrder;
    QHash<QString, QHash<QString, QString>> sections;

    QString value(const QString& section, const QString& key, const QString& def = {}) const;
};

// Throws SkinLoadError for text that is not an option text at all (binary, no sections).
SkinOptions parseSkinOptions(const QByteArray& text);
