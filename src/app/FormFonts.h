#pragma once

#include <QFont>
#include <QStringList>

// The form's bold "MS Sans Serif" at a pixel height, or the nearest sans-serif face where that
// bitmap font is missing.
inline QFont formFont(int pixelHeight) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    return font;
}
