#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

// The form's faces, best first: the bitmap "MS Sans Serif" where it exists, else the nearest
// sans-serif faces.
inline const QStringList& formFontFamilies() {
    static const QStringList families = {
        QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")};
    return families;
}

// The first of them that this system has, looked up once; empty when it has none. Named alone,
// the face is found at once: every missing face at the head of a list costs a search of the
// system's fonts for a substitute.
inline const QString& formFontFamily() {
    static const QString found = [] {
        // The installed faces by their own names: hasFamily() would first ask the font system
        // for a substitute of each missing name, the very search this avoids.
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : formFontFamilies()) {
            if (installed.contains(family, Qt::CaseInsensitive))
                return family;
        }
        return QString();
    }();
    return found;
}

// The form's bold face at a pixel height, or the nearest sans-serif face where none of the
// form's faces is there.
inline QFont formFont(int pixelHeight) {
    QFont font;
    if (formFontFamily().isEmpty())
        font.setFamilies(formFontFamilies());
    else
        font.setFamily(formFontFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    return font;
}
