#pragma once

#include <QColor>
#include <QString>

// One named look inside a skin, with PARENTCLASS inheritance already resolved.
// Keys and their meaning: resources/skins/README.md.
struct SkinSection {
    QString name;
    QColor color;
    QColor fontColor;
    QColor hotColor;
    QColor hotFontColor;
    int transparency = 0; // percent; 100 draws no fill of its own
    QColor gradientFrom;  // invalid when the section has no gradient
    QColor gradientTo;
    bool gradientHorizontal = false;
    int gradientPercent = 100; // how strongly the gradient covers the fill
    QString pattern;           // image name, tiled over the fill
    QString hotPattern;        // image name for the highlighted state
    int imagePercent = 100;
    QString bordersMask; // image name of a nine-slice border
    int borderMargin = 3;
    int states = 1; // states laid side by side in the border image: normal, hot, pressed
};

// The skin-wide values of its GLOBALINFO section.
struct SkinGlobalInfo {
    QString version;
    QString masterBitmap; // image name of the title-bar button glyphs, empty when not named
    QColor color;         // base colour
    QColor fontColor;     // global font colour
    int titleHeight = 24;
    int borderWidth = 4;
    QString closeButton; // image name, states side by side: normal, hot, pressed
    int closeButtonStates = 3;
    QString exBorder; // shadow frame image, empty when the skin has none
    int exBorderWidth = 0;
};
