#pragma once

#include "appearance/skin/SkinSection.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

struct SkinOptions;

// What a skin's option text says, section by section, each read through its PARENTCLASS chain.
struct SkinSections {
    SkinGlobalInfo global; // GLOBALINFO, which is not a section
    QStringList order;     // in the order of the option text
    QHash<QString, SkinSection> sections;
};

// Throws SkinLoadError with a message that names the skin, the section and the key: for values
// that are no colour or number, images the skin does not hold (otherEntries: entries that are no
// image it can decode), PARENTCLASS chains that loop, run too deep or name a missing section.
SkinSections readSkinSections(const QString& skinName, const SkinOptions& options,
                              const QHash<QString, QImage>& images,
                              const QSet<QString>& otherEntries);
