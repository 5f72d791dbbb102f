/*
 * Draws menu panels, items and separators from skin sections, and measures items with the same
 * layout. Colours fall back from the item's section to MAINMENU, then GLOBALINFO, then white or
 * black. An item is painted in three passes, each over the last: background with the ICOLINE
 * strip, the left column with an icon or mark, then text, shortcut and submenu arrow. Geometry is
 * laid out left to right and mirrored through QStyle::visualRect for right-to-left menus.
 * menuItemSize adds the same constants, so the widths it reports hold what the painting functions
 * draw.
 */
#include "appearance/style/MenuPainting.h"

#include "appearance/skin/Skin.h"
#include "appearance/skin/SkinPainter.h"
#include "appearance/skin/SkinSection.h"
#include "appearance/style/SkinColours.h"
#include "appearance/style/SkinMarks.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace {

// Item layout in logical pixels; the painter's scale takes care of 200 %.
constexpr int itemMinHeight = 22;
constexpr int itemTextRoom = 8;    // added to the font's height
constexpr int separatorHeight = 9; // odd, so the one-pixel rule sits in the middle
constexpr int columnLeft = 2;      // where the column for a mark or an icon starts
constexpr int markColumn = 20;
constexpr int textGap = 4; // between that column and the text
constexpr int shortcutGap = 16;
constexpr int rightRoom = 20; // after the text or shortcut; holds the submenu arrow
constexpr int separatorInset = 4;

const QString mainMenuSection = QStringLiteral("MAINMENU");
const QString menuLineSection = QStringLiteral("MENULINE");
const QString icoLineSection = QStringLiteral("ICOLINE");

// The panel's colour; it also serves as the base that the panel edge, separator rules and greyed
// text are mixed from.
QColor menuFill(const Skin& skin) {
    const SkinSection* menu = skin.section(mainMenuSection);
    return firstValid(
        {menu != nullptr ? menu->color : QColor(), skin.global().color, QColor(Qt::white)});
}

QColor menuInk(const Skin& skin) {
    const SkinSection* menu = skin.section(mainMenuSection);
    return firstValid(
        {menu != nullptr ? menu->fontColor : QColor(), skin.global().fontColor, QColor(Qt::black)});
}

struct ItemColours {
    QColor background;
    QColor text;
    QColor hotText;
    QColor disabledText;
};

ItemColours itemColours(const Skin& skin, const SkinSection& item) {
    ItemColours c;
    // A see-through item shows the panel, so greyed text is mixed with the panel's colour.
    c.background = item.transparency < 100 && item.color.isValid() ? item.color : menuFill(skin);
    c.text = firstValid({item.fontColor, menuInk(skin)});
    c.hotText = firstValid({item.hotFontColor, c.text});
    // Greyed text lies halfway between the text and the background it sits on.
    c.disabledText = blend(c.text, c.background, 0.5);
    return c;
}

bool hasBorderImage(const Skin& skin, const SkinSection& section) {
    // False when no image is named or the skin does not hold it, so callers fall back to drawn
    // edges.
    return !section.bordersMask.isEmpty() && !skin.image(section.bordersMask).isNull();
}

int columnWidth(const QStyleOptionMenuItem& item) {
    // At least 20 pixels, wider for wide icons. With icons 24 wide, the column is 24 and the text
    // starts at 2 + 24 + 4 = 30.
    return std::max(markColumn, item.maxIconWidth);
}

int textLeft(const QStyleOptionMenuItem& item) {
    return columnLeft + columnWidth(item) + textGap;
}

QRect icoLineRect(const QStyleOptionMenuItem& item) {
    const QRect& r = item.rect;
    // The strip runs to the middle of the gap before the text: with the text at 30, it is 28 wide.
    // It is mirrored for right-to-left menus.
    return QStyle::visualRect(item.direction, r,
                              QRect(r.left(), r.top(), textLeft(item) - textGap / 2, r.height()));
}

void paintArrow(QPainter& painter, const QRect& area, const QColor& ink, Qt::LayoutDirection dir) {
    const QPointF c = QRectF(area).center();
    // The sign turns the tip to point away from the text: right in left-to-right menus, left in
    // right-to-left ones. The triangle is 5 wide and 8 high.
    const qreal tip = dir == Qt::RightToLeft ? -2.5 : 2.5;
    const QPointF points[3] = {c + QPointF(-tip, -4), c + QPointF(tip, 0), c + QPointF(-tip, 4)};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(points, 3);
}

// The item's state as the skin shows it.
struct ItemLook {
    bool enabled;
    bool hot;
    QColor ink;
};

ItemLook itemLook(const QStyleOptionMenuItem& item, const Skin& skin, const SkinSection& section) {
    const bool enabled = item.state & QStyle::State_Enabled;
    // A disabled item is never hot, even when selected, so it never takes the hot look.
    const bool hot = enabled && (item.state & QStyle::State_Selected);
    const ItemColours colours = itemColours(skin, section);
    return {enabled, hot, !enabled ? colours.disabledText : hot ? colours.hotText : colours.text};
}

void paintItemBackground(QPainter& painter, const QStyleOptionMenuItem& item, const Skin& skin,
                         const SkinSection& section, bool hot) {
    paintSkinSection(painter, item.rect, skin, section, hot ? SkinState::Hot : SkinState::Normal);
    // The strip is left out on the hot item, so its highlight runs across the whole row.
    if (const SkinSection* strip = skin.section(icoLineSection); strip != nullptr && !hot)
        paintSkinSection(painter, icoLineRect(item), skin, *strip);
}

// The column at the left: the icon, or the check or radio mark.
void paintItemColumn(QPainter& painter, const QStyle& style, const QStyleOptionMenuItem& item,
                     const QWidget* widget, const Skin& skin, const ItemLook& look) {
    const QRect& r = item.rect;
    const QRect column = QStyle::visualRect(
        item.direction, r, QRect(r.left() + columnLeft, r.top(), columnWidth(item), r.height()));
    if (!item.icon.isNull()) {
        // The icon is drawn at the style's small icon size, centred in the column.
        const int side = style.pixelMetric(QStyle::PM_SmallIconSize, &item, widget);
        const QRect iconRect =
            QStyle::alignedRect(item.direction, Qt::AlignCenter, QSize(side, side), column);
        const QIcon::Mode mode = !look.enabled ? QIcon::Disabled
                                 : look.hot    ? QIcon::Active
                                               : QIcon::Normal;
        item.icon.paint(&painter, iconRect, Qt::AlignCenter, mode,
                        item.checked ? QIcon::On : QIcon::Off);
        if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked) {
            // A checked item with an icon shows the icon framed, as there is no room for a mark.
            painter.setPen(look.ink);
            painter.setBrush(Qt::NoBrush);
            // The frame sits just outside the icon, in the item's ink.
            painter.drawRect(iconRect.adjusted(-2, -2, 1, 1));
        }
    } else if (item.checkType == QStyleOptionMenuItem::Exclusive && item.checked) {
        paintRadioMark(painter, column, &skin, look.ink);
    } else if (item.checkType == QStyleOptionMenuItem::NonExclusive && item.checked) {
        paintCheckMark(painter, column, &skin, look.ink);
    }
}

// The text, the shortcut after a tab, and the arrow of a submenu.
void paintItemTexts(QPainter& painter, const QStyleOptionMenuItem& item, const QColor& ink,
                    int textFlags) {
    const QRect& r = item.rect;
    const Qt::LayoutDirection dir = item.direction;
    QString text = item.text;
    QString shortcut;
    // The text after a tab is the shortcut: "Open\tCtrl+O" gives "Open" and "Ctrl+O".
    if (const qsizetype tab = text.indexOf(u'\t'); tab >= 0) {
        shortcut = text.mid(tab + 1);
        text.truncate(tab);
    }
    QFont font = item.font;
    // Default items are bold; menuItemSize adds the width the bold face takes.
    if (item.menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setBold(true);
    painter.setFont(font);
    painter.setPen(ink);
    const int flags = textFlags | int(QStyle::visualAlignment(dir, Qt::AlignLeft));
    const int left = r.left() + textLeft(item);
    // The shortcut block ends where the arrow room starts. For a row from 0 to 199 with 50
    // reserved, it starts at 130, and the text must end there. With nothing reserved, the text may
    // run to 180.
    const int shortcutLeft = r.right() + 1 - rightRoom - item.reservedShortcutWidth;
    const int textEnd = item.reservedShortcutWidth > 0 ? shortcutLeft : r.right() + 1 - rightRoom;
    // The width is clamped at zero, so a row too narrow for the text gives an empty rect rather
    // than a negative width.
    painter.drawText(
        QStyle::visualRect(dir, r, QRect(left, r.top(), std::max(0, textEnd - left), r.height())),
        flags, text);
    if (!shortcut.isEmpty())
        painter.drawText(
            QStyle::visualRect(
                dir, r, QRect(shortcutLeft, r.top(), item.reservedShortcutWidth, r.height())),
            flags, shortcut);
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        paintArrow(painter,
                   QStyle::visualRect(
                       dir, r, QRect(r.right() + 1 - rightRoom, r.top(), rightRoom, r.height())),
                   ink, dir);
}

} // namespace

bool menuItemDrawnBySkin(QStyleOptionMenuItem::MenuItemType type) {
    // Other types, such as scrollers, tear-offs and margins, are left to the base style.
    return type == QStyleOptionMenuItem::Normal || type == QStyleOptionMenuItem::DefaultItem ||
           type == QStyleOptionMenuItem::SubMenu || type == QStyleOptionMenuItem::Separator;
}

int menuPanelWidth(const Skin& skin, const SkinSection& menu) {
    // Art's BORDERMARGIN is held between 1 and 8, so a margin of 12 gives 8. Without art, the
    // width is 1 to match the edge drawn in paintMenuPanel.
    return hasBorderImage(skin, menu) ? std::clamp(menu.borderMargin, 1, 8) : 1;
}

void paintMenuPanel(QPainter& painter, const QRect& rect, const Skin& skin,
                    const SkinSection& menu) {
    paintSkinSection(painter, rect, skin, menu);
    if (hasBorderImage(skin, menu))
        return;
    // Without border art the menu would melt into what lies under it; give it a plain edge.
    const QColor edge = blend(menuFill(skin), menuInk(skin), 0.5);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), edge);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), edge);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), edge);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), edge);
}

void paintMenuSeparator(QPainter& painter, const QStyleOptionMenuItem& item, const Skin& skin,
                        int textFlags) {
    const QRect& r = item.rect;
    int left = r.left() + separatorInset;
    // With an icon strip, the rule starts after the strip rather than at the plain inset.
    if (const SkinSection* strip = skin.section(icoLineSection)) {
        const QRect stripRect = icoLineRect(item);
        paintSkinSection(painter, stripRect, skin, *strip);
        left = r.left() + stripRect.width() + separatorInset;
    }
    QColor rule;
    QColor label;
    if (const SkinSection* line = skin.section(menuLineSection)) {
        // The rule takes MENULINE's COLOR, else its FONTCOLOR, else the menu's ink.
        rule = firstValid({line->color, line->fontColor, menuInk(skin)});
        label = firstValid({line->fontColor, menuInk(skin)});
    } else {
        // Partway from the panel towards its font colour: a quiet rule in the skin's own hue.
        rule = blend(menuFill(skin), menuInk(skin), 0.35);
        label = menuInk(skin);
    }
    const int right = r.right() - separatorInset;
    if (!item.text.isEmpty()) {
        // A section heading: its text, then the rule after it.
        const QRect textRect(r.left() + textLeft(item), r.top(),
                             std::max(0, right - r.left() - textLeft(item)), r.height());
        QRect used;
        painter.setFont(item.font);
        painter.setPen(label);
        painter.drawText(QStyle::visualRect(item.direction, r, textRect),
                         textFlags | int(QStyle::visualAlignment(item.direction, Qt::AlignLeft)),
                         item.text, &used);
        // The rule starts two gaps (8 pixels) after the drawn heading. Only the width of the used
        // rect is read, so mirroring does not move it.
        left = textRect.left() + used.width() + textGap * 2;
    }
    // A heading that fills the row leaves no room, and then no rule is drawn.
    if (right >= left) {
        // On a plain separator 9 high, top + 4 puts the one-pixel rule on the middle row.
        const QRect line(left, r.top() + r.height() / 2, right - left + 1, 1);
        painter.fillRect(QStyle::visualRect(item.direction, r, line), rule);
    }
}

void paintMenuItem(QPainter& painter, const QStyle& style, const QStyleOptionMenuItem& item,
                   const QWidget* widget, const Skin& skin, const SkinSection& section,
                   int textFlags) {
    const ItemLook look = itemLook(item, skin, section);
    paintItemBackground(painter, item, skin, section, look.hot);
    paintItemColumn(painter, style, item, widget, skin, look);
    paintItemTexts(painter, item, look.ink, textFlags);
}

QSize menuItemSize(const QStyleOptionMenuItem& item, const QSize& contents) {
    const QFontMetrics metrics(item.font);
    // The height is the larger of 22 and the content or font height plus 8: a 16-pixel font gives
    // 24.
    const int height =
        std::max(itemMinHeight, std::max(contents.height(), metrics.height()) + itemTextRoom);
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        // A separator without text is a fixed 9 pixels high, only as wide as the column plus the
        // arrow room.
        if (item.text.isEmpty())
            return {textLeft(item) + rightRoom, separatorHeight};
        return {textLeft(item) + metrics.horizontalAdvance(item.text) + rightRoom, height};
    }
    int width = textLeft(item) + contents.width() + rightRoom;
    // The gap keeps the text and the shortcut apart when a shortcut is reserved or present.
    if (item.reservedShortcutWidth > 0 || item.text.contains(u'\t'))
        width += shortcutGap;
    if (item.menuItemType == QStyleOptionMenuItem::DefaultItem && !item.font.bold()) {
        QFont bold = item.font;
        bold.setBold(true);
        // With no tab, indexOf gives -1 and left() returns the whole text. The width grows by the
        // difference between the bold and regular advance.
        const QString text = item.text.left(item.text.indexOf(u'\t'));
        width += QFontMetrics(bold).horizontalAdvance(text) - metrics.horizontalAdvance(text);
    }
    return {width, height};
}
