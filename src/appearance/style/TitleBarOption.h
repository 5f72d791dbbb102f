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
//
// The two options of a skinned window have types of their own, so that the style knows them by
// type alone: a raised version number would tell them from Qt's options only until Qt raises its
// own. A complex control's option takes its type above SO_ComplexCustomBase, as Qt asks, so that
// it still casts to QStyleOptionComplex.
class SkinTitleBarOption final : public QStyleOptionTitleBar {
public:
    enum StyleOptionType { Type = SO_ComplexCustomBase + 1 };
    enum StyleOptionVersion { Version = 1 };

    SkinTitleBarOption() : QStyleOptionTitleBar(Version) { type = Type; }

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
    enum StyleOptionType { Type = SO_CustomBase + 1 };
    enum StyleOptionVersion { Version = 1 };

    SkinWindowFrameOption() : QStyleOptionFrame(Version) { type = Type; }

    QRect titleBar;
    QRect exposed;
};
