#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStyleOption>

class QStaticText;
class ShapedTitle;

// Where the title bar's texts go: the caption, then the added text 4 pixels after it, the block
// centred in the free width (or starting at its left end when wider), the added text cut with
// an ellipsis when the space runs out.
struct TitleLayout {
    QRect caption;
    QRect added; // empty when the added text is not drawn
    QString addedText;
};

// The title bar of a skinned window as TsSkinStyle draws it (CC_TitleBar): Qt's title bar and
// the text added after the caption (the clock), laid out and shaped by the window once per change
// of text, so that a tick of the clock costs only drawing. rect is the title bar.
class SkinTitleBarOption final : public QStyleOptionTitleBar {
public:
    enum StyleOptionVersion { Version = 2 };

    SkinTitleBarOption() : QStyleOptionTitleBar(Version) {}

    QFont addedFont;
    const TitleLayout* layout = nullptr; // nullptr: no texts to draw yet
    // The added text, whole and shaped (addedWhole), or cut with an ellipsis.
    bool addedWhole = true;
    const ShapedTitle* shapedAdded = nullptr;
    const QStaticText* cutAdded = nullptr;
    // The part of the window being painted: the clock's tick paints only its changing tail.
    QRect exposed;
};

// The frame of a skinned window (PE_FrameWindow): rect is the whole window.
class SkinWindowFrameOption final : public QStyleOptionFrame {
public:
    enum StyleOptionVersion { Version = 2 };

    SkinWindowFrameOption() : QStyleOptionFrame(Version) {}

    QRect titleBar;
    QRect exposed;
};
