/*
 * Lays out and paints a skinned window's frame and title bar. titleBarPart computes the close box,
 * icon and label rectangles from the title bar rectangle alone, and titleBarPartAt hit-tests with
 * the same geometry, so drawing and clicks agree. paintWindowFrame paints FORM under the window.
 * paintTitleBar paints FORMTITLE, then the icon, texts and close box on top. Each falls back to
 * palette colours when the skin or its section is missing.
 */
#include "appearance/style/TitleBarPainting.h"

#include "appearance/skin/Skin.h"
#include "appearance/skin/SkinPainter.h"
#include "appearance/skin/SkinSection.h"
#include "appearance/style/ShapedTitle.h"
#include "appearance/style/TitleBarOption.h"

#include <QApplication>
#include <QPainter>
#include <QStaticText>
#include <algorithm>

namespace {
constexpr int iconSize = 16;
constexpr int iconLeft = 4;
constexpr int buttonMargin = 3;
constexpr int labelGap = 5; // between the label and the icon or the close box

const SkinSection* sectionOf(const Skin* skin, const char* name) {
    return skin != nullptr ? skin->section(QString::fromLatin1(name)) : nullptr;
}

// The close box is Pressed when sunken and Hot when hovered, but only while the option marks it as
// the active subcontrol; otherwise it is Normal.
SkinState closeBoxState(const SkinTitleBarOption& option) {
    if (!(option.activeSubControls & QStyle::SC_TitleBarCloseButton))
        return SkinState::Normal;
    if (option.state & QStyle::State_Sunken)
        return SkinState::Pressed;
    return option.state & QStyle::State_MouseOver ? SkinState::Hot : SkinState::Normal;
}

// An active window uses hotFontColor, or fontColor where that is invalid. Without FORMTITLE, the
// highlighted text colour goes with the highlight fill painted behind it.
QColor textColour(const SkinTitleBarOption& option, const SkinSection* title) {
    if (title == nullptr)
        return option.palette.highlightedText().color();
    const QColor& chosen =
        option.state & QStyle::State_Active ? title->hotFontColor : title->fontColor;
    return chosen.isValid() ? chosen : title->fontColor;
}

void paintTexts(QPainter& painter, const SkinTitleBarOption& option, const QColor& ink) {
    if (option.layout == nullptr)
        return;
    const TitleLayout& layout = *option.layout;
    painter.setPen(ink);
    // The form's caption is a blank, which would only be shaped to draw nothing.
    if (!option.text.trimmed().isEmpty()) {
        painter.setFont(titleCaptionFont());
        painter.drawText(layout.caption, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         option.text);
    }
    if (layout.added.isEmpty())
        return;
    painter.setFont(option.addedFont);
    // Clips the added text to its own box, so shaped text wider than the box stays out of the
    // close box. Clipping is switched off again at the end.
    painter.setClipRect(layout.added, Qt::IntersectClip);
    // Shaped drawing needs both addedWhole and a shaped text; otherwise cutAdded is dereferenced,
    // so the option must carry it then.
    const bool whole = option.addedWhole && option.shapedAdded != nullptr;
    const qreal height = whole ? option.shapedAdded->height() : option.cutAdded->size().height();
    // Centres the text vertically: for example, a 20-pixel box with text 14 high starts 3 pixels
    // below the box's top.
    const QPointF left(layout.added.left(),
                       layout.added.top() + (layout.added.height() - height) / 2);
    if (whole)
        option.shapedAdded->draw(painter, left, option.exposed);
    else
        painter.drawStaticText(left, *option.cutAdded);
    painter.setClipping(false);
}

void paintCloseBox(QPainter& painter, const SkinTitleBarOption& option, const Skin* skin,
                   const QColor& ink) {
    const QRect close = titleBarPart(option.rect, QStyle::SC_TitleBarCloseButton);
    const QImage glyphs = skin != nullptr ? skin->image(skin->global().closeButton) : QImage();
    if (!glyphs.isNull()) {
        // The close image is a strip of equal-width state glyphs side by side. The count is at
        // least 1, and a state index past the strip shows its last glyph. For example, 96 pixels
        // with 3 states gives glyphs 32 wide, with glyph i taken from x = 32·i.
        const int states = std::max(1, skin->global().closeButtonStates);
        const int index = std::min(states - 1, int(closeBoxState(option)));
        const int width = glyphs.width() / states;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(close, glyphs, QRect(index * width, 0, width, glyphs.height()));
        return;
    }
    // Without an image, a 2-pixel cross is drawn, inset 5 pixels inside the close box.
    const QRect cross = close.adjusted(5, 5, -5, -5);
    painter.setPen(QPen(ink, 2));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}
} // namespace

QFont titleCaptionFont() {
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

int windowBorderWidth(const Skin* skin) {
    // A default-constructed GlobalInfo supplies the measure when there is no skin.
    return skin != nullptr ? skin->global().borderWidth : Skin::GlobalInfo().borderWidth;
}

int titleBarHeight(const Skin* skin) {
    return skin != nullptr ? skin->global().titleHeight : Skin::GlobalInfo().titleHeight;
}

QRect titleBarPart(const QRect& title, QStyle::SubControl part) {
    switch (part) {
    case QStyle::SC_TitleBarCloseButton: {
        // A square 3 pixels in from the top, bottom and right. For example, a bar at x 0 with
        // width 300 and height 24 gives side 18, spanning x 279 to 296.
        const int side = title.height() - 2 * buttonMargin;
        return QRect(title.right() - buttonMargin - side + 1, title.top() + buttonMargin, side,
                     side);
    }
    case QStyle::SC_TitleBarSysMenu:
        // 16 square, 4 from the left, centred vertically: 4 below the top in a 24-pixel bar.
        return QRect(title.left() + iconLeft, title.top() + (title.height() - iconSize) / 2,
                     iconSize, iconSize);
    case QStyle::SC_TitleBarLabel: {
        // Between the icon and the close box, 5 pixels from each. In the 300×24 example, left is
        // 19 + 5 = 24 and right is 279 − 5 = 274, giving a width of 250.
        const int left = titleBarPart(title, QStyle::SC_TitleBarSysMenu).right() + labelGap;
        const int right = titleBarPart(title, QStyle::SC_TitleBarCloseButton).left() - labelGap;
        return QRect(left, title.top(), right - left, title.height());
    }
    default:
        return {};
    }
}

QStyle::SubControl titleBarPartAt(const QRect& title, const QPoint& pos) {
    // The close box is tested first. A point in the bar but outside all three parts, such as a
    // margin, still counts as the label.
    for (const QStyle::SubControl part :
         {QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarSysMenu, QStyle::SC_TitleBarLabel}) {
        if (titleBarPart(title, part).contains(pos))
            return part;
    }
    return title.contains(pos) ? QStyle::SC_TitleBarLabel : QStyle::SC_None;
}

void paintWindowFrame(QPainter& painter, const SkinWindowFrameOption& option, const Skin* skin) {
    const SkinSection* form = sectionOf(skin, "FORM");
    const SkinSection* title = sectionOf(skin, "FORMTITLE");
    // Without a skin or a FORM section, the window is filled with the palette's button colour.
    if (skin == nullptr || form == nullptr) {
        painter.fillRect(option.rect, option.palette.button());
        return;
    }
    // The clock redraws only its text once a second; where an opaque title bar covers all that
    // must be drawn, the window background below it is left out.
    const bool titleCoversAll =
        option.titleBar.contains(option.exposed) && title != nullptr && title->transparency < 100;
    if (!titleCoversAll)
        paintSkinSection(painter, option.rect, *skin, *form);
}

void paintTitleBar(QPainter& painter, const SkinTitleBarOption& option, const Skin* skin) {
    const SkinSection* title = sectionOf(skin, "FORMTITLE");
    const bool active = option.state & QStyle::State_Active;
    // An active window draws FORMTITLE in its Hot state, an inactive one in Normal.
    if (title != nullptr)
        paintSkinSection(painter, option.rect, *skin, *title,
                         active ? SkinState::Hot : SkinState::Normal);
    else
        painter.fillRect(option.rect, option.palette.highlight());

    const QRect icon = titleBarPart(option.rect, QStyle::SC_TitleBarSysMenu);
    // The icon is painted only when the exposed area reaches it, so a repaint of the clock's tail
    // skips it.
    if (option.exposed.intersects(icon))
        option.icon.paint(&painter, icon);
    const QColor ink = textColour(option, title);
    paintTexts(painter, option, ink);
    paintCloseBox(painter, option, skin, ink);
}
