#include "appearance/style/TsSkinStyle.h"

#include "appearance/TsSkinManager.h"
#include "appearance/skin/Skin.h"
#include "appearance/skin/SkinPainter.h"
#include "appearance/skin/SkinSection.h"
#include "appearance/style/SkinLook.h"
#include "appearance/style/SkinMarks.h"
#include "appearance/style/SkinPalette.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsLabel.h"
#include "appearance/style/TsPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <initializer_list>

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
const QString menuItemSection = QStringLiteral("MENUITEM");
const QString menuLineSection = QStringLiteral("MENULINE");
const QString icoLineSection = QStringLiteral("ICOLINE");

// The skin's section for one part of a menu; empty when the base style draws that part.
SkinLook menuLook(const QWidget* widget, const QString& sectionName) {
    if (qobject_cast<const QMenu*>(widget) == nullptr)
        return {};
    const Skin* skin = TsSkinManager::skinInForce().get();
    if (skin == nullptr)
        return {};
    return {skin, skin->section(sectionName)};
}

QColor firstValid(std::initializer_list<QColor> colours) {
    for (const QColor& colour : colours)
        if (colour.isValid())
            return colour;
    return QColor(Qt::black);
}

QColor blend(const QColor& from, const QColor& to, qreal amount) {
    auto mix = [amount](int a, int b) { return qRound(a + (b - a) * amount); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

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
    c.disabledText = blend(c.text, c.background, 0.5);
    return c;
}

bool hasBorderImage(const Skin& skin, const SkinSection& section) {
    return !section.bordersMask.isEmpty() && !skin.image(section.bordersMask).isNull();
}

int panelWidth(const Skin& skin, const SkinSection& menu) {
    return hasBorderImage(skin, menu) ? std::clamp(menu.borderMargin, 1, 8) : 1;
}

void paintPanel(QPainter& painter, const QRect& rect, const Skin& skin, const SkinSection& menu) {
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

int columnWidth(const QStyleOptionMenuItem& item) {
    return std::max(markColumn, item.maxIconWidth);
}

int textLeft(const QStyleOptionMenuItem& item) {
    return columnLeft + columnWidth(item) + textGap;
}

QRect icoLineRect(const QStyleOptionMenuItem& item) {
    const QRect& r = item.rect;
    return QStyle::visualRect(item.direction, r,
                              QRect(r.left(), r.top(), textLeft(item) - textGap / 2, r.height()));
}

void paintArrow(QPainter& painter, const QRect& area, const QColor& ink, Qt::LayoutDirection dir) {
    const QPointF c = QRectF(area).center();
    const qreal tip = dir == Qt::RightToLeft ? -2.5 : 2.5;
    const QPointF points[3] = {c + QPointF(-tip, -4), c + QPointF(tip, 0), c + QPointF(-tip, 4)};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(points, 3);
}

void paintSeparator(QPainter& painter, const QStyleOptionMenuItem& item, const Skin& skin,
                    int textFlags) {
    const QRect& r = item.rect;
    int left = r.left() + separatorInset;
    if (const SkinSection* strip = skin.section(icoLineSection)) {
        const QRect stripRect = icoLineRect(item);
        paintSkinSection(painter, stripRect, skin, *strip);
        left = r.left() + stripRect.width() + separatorInset;
    }
    QColor rule;
    QColor label;
    if (const SkinSection* line = skin.section(menuLineSection)) {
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
        left = textRect.left() + used.width() + textGap * 2;
    }
    if (right >= left) {
        const QRect line(left, r.top() + r.height() / 2, right - left + 1, 1);
        painter.fillRect(QStyle::visualRect(item.direction, r, line), rule);
    }
}

void paintItem(QPainter& painter, const QStyle& style, const QStyleOptionMenuItem& item,
               const QWidget* widget, const Skin& skin, const SkinSection& section, int textFlags) {
    const QRect& r = item.rect;
    const Qt::LayoutDirection dir = item.direction;
    const bool enabled = item.state & QStyle::State_Enabled;
    const bool hot = enabled && (item.state & QStyle::State_Selected);
    const ItemColours colours = itemColours(skin, section);
    const QColor ink = !enabled ? colours.disabledText : hot ? colours.hotText : colours.text;

    paintSkinSection(painter, r, skin, section, hot ? SkinState::Hot : SkinState::Normal);
    if (const SkinSection* strip = skin.section(icoLineSection); strip != nullptr && !hot)
        paintSkinSection(painter, icoLineRect(item), skin, *strip);

    const QRect column = QStyle::visualRect(
        dir, r, QRect(r.left() + columnLeft, r.top(), columnWidth(item), r.height()));
    if (!item.icon.isNull()) {
        const int side = style.pixelMetric(QStyle::PM_SmallIconSize, &item, widget);
        const QRect iconRect = QStyle::alignedRect(dir, Qt::AlignCenter, QSize(side, side), column);
        const QIcon::Mode mode = !enabled ? QIcon::Disabled : hot ? QIcon::Active : QIcon::Normal;
        item.icon.paint(&painter, iconRect, Qt::AlignCenter, mode,
                        item.checked ? QIcon::On : QIcon::Off);
        if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked) {
            // A checked item with an icon shows the icon framed, as there is no room for a mark.
            painter.setPen(ink);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(iconRect.adjusted(-2, -2, 1, 1));
        }
    } else if (item.checkType == QStyleOptionMenuItem::Exclusive && item.checked) {
        paintRadioMark(painter, column, &skin, ink);
    } else if (item.checkType == QStyleOptionMenuItem::NonExclusive && item.checked) {
        paintCheckMark(painter, column, &skin, ink);
    }

    QString text = item.text;
    QString shortcut;
    if (const qsizetype tab = text.indexOf(u'\t'); tab >= 0) {
        shortcut = text.mid(tab + 1);
        text.truncate(tab);
    }
    QFont font = item.font;
    if (item.menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setBold(true);
    painter.setFont(font);
    painter.setPen(ink);
    const int flags = textFlags | int(QStyle::visualAlignment(dir, Qt::AlignLeft));
    const int left = r.left() + textLeft(item);
    const int shortcutLeft = r.right() + 1 - rightRoom - item.reservedShortcutWidth;
    const int textEnd = item.reservedShortcutWidth > 0 ? shortcutLeft : r.right() + 1 - rightRoom;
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

bool drawnBySkin(QStyleOptionMenuItem::MenuItemType type) {
    return type == QStyleOptionMenuItem::Normal || type == QStyleOptionMenuItem::DefaultItem ||
           type == QStyleOptionMenuItem::SubMenu || type == QStyleOptionMenuItem::Separator;
}

SkinState stateOf(const QStyleOption& option) {
    if (!(option.state & QStyle::State_Enabled))
        return SkinState::Normal;
    if (option.state & (QStyle::State_Sunken | QStyle::State_On))
        return SkinState::Pressed;
    if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
        return SkinState::Hot;
    return SkinState::Normal;
}

// A greyed control keeps its skin, faded, so it still belongs to the window.
void paintControl(QPainter& painter, const QStyleOption& option, const SkinLook& look,
                  SkinState state) {
    painter.save();
    if (!(option.state & QStyle::State_Enabled))
        painter.setOpacity(painter.opacity() * 0.55);
    paintSkinSection(painter, option.rect, *look.skin, *look.section, state);
    painter.restore();
}

// Check boxes and radio buttons: a box (or a ring) in the colours of the skin's edit fields, the
// mark in the font colour of the control's own section.
void paintIndicator(QPainter& painter, const QStyleOption& option, const SkinLook& look,
                    bool radio) {
    const Skin& skin = *look.skin;
    const SkinSection* edit = skin.section(QStringLiteral("EDIT"));
    const bool hot = stateOf(option) != SkinState::Normal;
    const QColor box = firstValid({edit && hot ? edit->hotColor : QColor(),
                                   edit ? edit->color : QColor(), QColor(Qt::white)});
    const QColor ink = firstValid({look.section->fontColor, skin.global().fontColor});
    const QColor edge = blend(box, ink, hot ? 0.75 : 0.5);

    painter.save();
    if (!(option.state & QStyle::State_Enabled))
        painter.setOpacity(painter.opacity() * 0.55);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(box);
    if (radio)
        painter.drawEllipse(r);
    else
        painter.drawRoundedRect(r, 2, 2);
    if (radio && (option.state & QStyle::State_On))
        paintRadioMark(painter, option.rect, &skin, ink);
    else if (option.state & QStyle::State_On)
        paintCheckMark(painter, option.rect, &skin, ink);
    else if (option.state & QStyle::State_NoChange)
        paintPartialMark(painter, option.rect, ink);
    painter.restore();
}

// Widgets whose background the style paints as a whole (PE_Widget).
bool paintsBackground(const QWidget* widget) {
    return qobject_cast<const TsPanel*>(widget) != nullptr ||
           (qobject_cast<const QDialog*>(widget) != nullptr && widget->isWindow());
}

// Widgets that follow the skin through their own link to the manager.
bool followsSkinItself(const QWidget* widget) {
    return qobject_cast<const TsPanel*>(widget) != nullptr ||
           qobject_cast<const TsEdit*>(widget) != nullptr ||
           qobject_cast<const TsLabel*>(widget) != nullptr;
}

} // namespace

TsSkinStyle::TsSkinStyle(QStyle* base) : QProxyStyle(base) {
    watchSkinManager();
}

void TsSkinStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    watchSkinManager();
    // Hover is a state the style reads (State_MouseOver); Qt repaints on entering and leaving.
    if (qobject_cast<QLineEdit*>(widget) != nullptr ||
        qobject_cast<QAbstractButton*>(widget) != nullptr)
        widget->setAttribute(Qt::WA_Hover);
    if (paintsBackground(widget))
        widget->setAttribute(Qt::WA_StyledBackground);
    applySkinPalette(widget);
}

// The manager comes and goes with the main form, which may be built after this style.
void TsSkinStyle::watchSkinManager() {
    TsSkinManager* manager = TsSkinManager::defaultManager();
    if (manager == m_watched)
        return;
    disconnect(m_skinApplied);
    m_watched = manager;
    if (manager != nullptr)
        m_skinApplied =
            connect(manager, &TsSkinManager::skinApplied, this, &TsSkinStyle::takeNewSkin);
}

// Colours are set here, once a skin change, never while painting. A menu keeps its item
// rectangles until something tells it they are stale; another skin may bring another border
// width, or take the menu sections away altogether.
void TsSkinStyle::takeNewSkin() {
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        if (widget->style() != this || followsSkinItself(widget))
            continue;
        if (qobject_cast<QMenu*>(widget) != nullptr) {
            QEvent change(QEvent::StyleChange);
            QCoreApplication::sendEvent(widget, &change);
            continue;
        }
        applySkinPalette(widget);
        if (widget->isVisible() && skinLookOf(widget))
            widget->update();
    }
}

void TsSkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    switch (element) {
    case PE_PanelMenu:
    case PE_FrameMenu:
        if (const SkinLook look = menuLook(widget, mainMenuSection)) {
            paintPanel(*painter, option->rect, *look.skin, *look.section);
            return;
        }
        break;
    case PE_Widget:
        if (paintsBackground(widget)) {
            if (const SkinLook look = skinLookOf(widget))
                paintSkinSection(*painter, option->rect, *look.skin, *look.section);
            else if (qobject_cast<const TsPanel*>(widget) != nullptr)
                painter->fillRect(option->rect, option->palette.button());
            return;
        }
        break;
    case PE_PanelLineEdit:
        if (const SkinLook look = skinLookOf(widget)) {
            // Focus and hover both light a cell up.
            const bool hot = (option->state & State_Enabled) &&
                             (option->state & (State_HasFocus | State_MouseOver));
            paintControl(*painter, *option, look, hot ? SkinState::Hot : SkinState::Normal);
            return;
        }
        break;
    case PE_PanelTipLabel:
        if (const SkinLook look = skinLookOf(widget)) {
            paintSkinSection(*painter, option->rect, *look.skin, *look.section);
            return;
        }
        break;
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton:
        if (const SkinLook look = skinLookOf(widget)) {
            paintIndicator(*painter, *option, look, element == PE_IndicatorRadioButton);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TsSkinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    if (element == CE_PushButtonBevel) {
        if (const SkinLook look = skinLookOf(widget)) {
            paintControl(*painter, *option, look, stateOf(*option));
            return;
        }
    }
    if (element == CE_MenuEmptyArea && menuLook(widget, mainMenuSection))
        return; // the panel already lies under it
    if (element == CE_MenuItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        const SkinLook look = menuLook(widget, menuItemSection);
        if (item != nullptr && look && drawnBySkin(item->menuItemType)) {
            const int textFlags =
                Qt::AlignVCenter | Qt::TextSingleLine |
                (proxy()->styleHint(SH_UnderlineShortcut, item, widget) ? Qt::TextShowMnemonic
                                                                        : Qt::TextHideMnemonic);
            painter->save();
            if (item->menuItemType == QStyleOptionMenuItem::Separator)
                paintSeparator(*painter, *item, *look.skin, textFlags);
            else
                paintItem(*painter, *proxy(), *item, widget, *look.skin, *look.section, textFlags);
            painter->restore();
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize TsSkinStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                    const QSize& size, const QWidget* widget) const {
    if (type == CT_MenuItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (item != nullptr && menuLook(widget, menuItemSection) &&
            drawnBySkin(item->menuItemType)) {
            const QFontMetrics metrics(item->font);
            const int height =
                std::max(itemMinHeight, std::max(size.height(), metrics.height()) + itemTextRoom);
            if (item->menuItemType == QStyleOptionMenuItem::Separator) {
                if (item->text.isEmpty())
                    return {textLeft(*item) + rightRoom, separatorHeight};
                return {textLeft(*item) + metrics.horizontalAdvance(item->text) + rightRoom,
                        height};
            }
            int width = textLeft(*item) + size.width() + rightRoom;
            if (item->reservedShortcutWidth > 0 || item->text.contains(u'\t'))
                width += shortcutGap;
            if (item->menuItemType == QStyleOptionMenuItem::DefaultItem && !item->font.bold()) {
                QFont bold = item->font;
                bold.setBold(true);
                const QString text = item->text.left(item->text.indexOf(u'\t'));
                width +=
                    QFontMetrics(bold).horizontalAdvance(text) - metrics.horizontalAdvance(text);
            }
            return {width, height};
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int TsSkinStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    switch (metric) {
    case PM_MenuPanelWidth:
        if (const SkinLook look = menuLook(widget, mainMenuSection))
            return panelWidth(*look.skin, *look.section);
        break;
    case PM_MenuHMargin:
        if (menuLook(widget, mainMenuSection))
            return 0; // the hot item spans the panel from border to border
        break;
    case PM_MenuVMargin:
        if (menuLook(widget, mainMenuSection))
            return 1;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int TsSkinStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
    // A greyed item is never drawn hot, so it must not take the highlight from the keyboard either.
    if (hint == SH_Menu_AllowActiveAndDisabled && menuLook(widget, menuItemSection))
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void installSkinStyle(QApplication& app) {
    if (qobject_cast<TsSkinStyle*>(QApplication::style()) != nullptr)
        return;
    // A fresh instance of the style in force as the base: setStyle deletes the one it replaces.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    app.setStyle(new TsSkinStyle(base));
}

void installSkinStyle(QApplication& app, const QFont& menuFont) {
    installSkinStyle(app);
    QApplication::setFont(menuFont, "QMenu");
}
