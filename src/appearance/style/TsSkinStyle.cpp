#include "appearance/style/TsSkinStyle.h"

#include "appearance/skin/Skin.h"
#include "appearance/skin/SkinPainter.h"
#include "appearance/skin/SkinSection.h"
#include "appearance/style/LessonMarkPainting.h"
#include "appearance/style/MenuPainting.h"
#include "appearance/style/SkinColours.h"
#include "appearance/style/SkinLook.h"
#include "appearance/style/SkinMarks.h"
#include "appearance/style/SkinPalette.h"
#include "appearance/style/SkinnedControl.h"
#include "appearance/style/TitleBarOption.h"
#include "appearance/style/TitleBarPainting.h"
#include "appearance/style/TsEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

const QString mainMenuSection = QStringLiteral("MAINMENU");
const QString menuItemSection = QStringLiteral("MENUITEM");

// The skin's section for one part of a menu; empty when the base style draws that part.
SkinLook menuLook(const Skin* skin, const QWidget* widget, const QString& sectionName) {
    if (skin == nullptr || qobject_cast<const QMenu*>(widget) == nullptr)
        return {};
    return {skin, skin->section(sectionName)};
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
    const QColor ink =
        firstValid({look.section->fontColor, skin.global().fontColor}, QColor(Qt::black));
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

const SkinnedControl* skinnedControl(const QWidget* widget) {
    return dynamic_cast<const SkinnedControl*>(widget);
}

bool isDialogWindow(const QWidget* widget) {
    return qobject_cast<const QDialog*>(widget) != nullptr && widget->isWindow();
}

// Widgets whose background the style paints as a whole (PE_Widget). Skinned controls that want
// it ask Qt for it themselves (WA_StyledBackground); for dialogs the style asks at their polish.
bool paintsBackground(const QWidget* widget) {
    if (const SkinnedControl* control = skinnedControl(widget))
        return control->skinPaintsBackground();
    return isDialogWindow(widget);
}

// Hover is a state the style reads (State_MouseOver); Qt repaints on entering and leaving.
bool showsHover(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractButton*>(widget) != nullptr;
}

void paintMenuItemOrSeparator(QPainter& painter, const QStyle& style,
                              const QStyleOptionMenuItem& item, const QWidget* widget,
                              const SkinLook& look) {
    const int textFlags =
        Qt::AlignVCenter | Qt::TextSingleLine |
        (style.styleHint(QStyle::SH_UnderlineShortcut, &item, widget) ? Qt::TextShowMnemonic
                                                                      : Qt::TextHideMnemonic);
    painter.save();
    if (item.menuItemType == QStyleOptionMenuItem::Separator)
        paintMenuSeparator(painter, item, *look.skin, textFlags);
    else
        paintMenuItem(painter, style, item, widget, *look.skin, *look.section, textFlags);
    painter.restore();
}

} // namespace

TsSkinStyle::TsSkinStyle(QStyle* base) : QProxyStyle(base) {}

void TsSkinStyle::setSkin(std::shared_ptr<const Skin> skin) {
    m_skin = std::move(skin);
    takeNewSkin();
}

void TsSkinStyle::forgetSkin() {
    m_skin.reset();
}

// Over the same plain palette as the one applied, so that the roles a skin leaves alone are the
// same whichever of the two Qt asks.
QPalette TsSkinStyle::standardPalette() const {
    return skinPalette(skin(), plainPalette());
}

QPalette TsSkinStyle::plainPalette() const {
    return m_plainPalette ? *m_plainPalette : QApplication::palette();
}

void TsSkinStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (showsHover(widget))
        widget->setAttribute(Qt::WA_Hover);
    if (isDialogWindow(widget))
        widget->setAttribute(Qt::WA_StyledBackground);
    if (auto* menu = qobject_cast<QMenu*>(widget); menu != nullptr && !m_menus.contains(menu))
        m_menus.append(menu);
}

// Takes back what polish set; the next style sets what it needs.
void TsSkinStyle::unpolish(QWidget* widget) {
    if (auto* menu = qobject_cast<QMenu*>(widget))
        m_menus.removeAll(menu);
    if (showsHover(widget))
        widget->setAttribute(Qt::WA_Hover, false);
    if (isDialogWindow(widget))
        widget->setAttribute(Qt::WA_StyledBackground, false);
    QProxyStyle::unpolish(widget);
}

// Colours are set here, once a skin change, never while painting; then the controls that name
// their own sections look them up again.
void TsSkinStyle::takeNewSkin() {
    if (!m_plainPalette)
        m_plainPalette = QApplication::palette();
    // The skin in force applied again (the same built-in skin chosen anew) brings the same
    // palettes: setting them would only send every widget a change that changes nothing.
    if (QApplication::style() == this && m_palettesFor != sharedSkin()) {
        applySkinPalettes(skin(), *m_plainPalette);
        m_palettesFor = sharedSkin();
    }
    m_shadow.reset();
    tellMenusTheirSizesAreStale();
    emit skinChanged();
    // Qt tells windows of a new application palette by posted events; they take it now, so that
    // whatever is drawn next has the new skin's colours.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
}

// A menu keeps its item rectangles until something tells it they are stale; another skin may
// bring another border width, or take the menu sections away altogether.
void TsSkinStyle::tellMenusTheirSizesAreStale() {
    m_menus.removeAll(nullptr);
    for (const QPointer<QMenu>& menu : std::as_const(m_menus)) {
        if (menu->style() != this)
            continue;
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(menu, &change);
    }
}

void TsSkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (element == PE_WindowShadow) {
        paintShadow(*painter, option->rect, shadowSlices());
        return;
    }
    switch (element) {
    case PE_PanelMenu:
    case PE_FrameMenu:
        if (const SkinLook look = menuLook(skin(), widget, mainMenuSection)) {
            paintMenuPanel(*painter, option->rect, *look.skin, *look.section);
            return;
        }
        break;
    case PE_FrameWindow:
        if (const auto* frame = qstyleoption_cast<const SkinWindowFrameOption*>(option)) {
            paintWindowFrame(*painter, *frame, skin());
            return;
        }
        break;
    case PE_Widget:
        if (paintsBackground(widget)) {
            if (const SkinLook look = skinLookOf(widget, skin()))
                paintSkinSection(*painter, option->rect, *look.skin, *look.section);
            else if (skinnedControl(widget) != nullptr)
                painter->fillRect(option->rect, option->palette.button());
            return;
        }
        break;
    case PE_PanelLineEdit:
        if (const SkinLook look = skinLookOf(widget, skin())) {
            // The one cell with the focus is framed; the one under the mouse only lights up, so
            // that the two never look alike.
            const bool enabled = option->state & State_Enabled;
            const bool focus = enabled && (option->state & State_HasFocus);
            const bool hover = enabled && !focus && (option->state & State_MouseOver);
            paintControl(*painter, *option, look, focus ? SkinState::Hot : SkinState::Normal);
            if (hover)
                paintHoverLight(*painter, option->rect, *look.section);
            if (const auto* edit = dynamic_cast<const TsEdit*>(widget))
                paintLessonMark(*painter, option->rect, *look.skin, *look.section,
                                edit->lessonMark(), focus ? 2 : 0);
            return;
        }
        break;
    case PE_PanelTipLabel:
        if (const SkinLook look = skinLookOf(widget, skin())) {
            paintSkinSection(*painter, option->rect, *look.skin, *look.section);
            return;
        }
        break;
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton:
        if (const SkinLook look = skinLookOf(widget, skin())) {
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
        if (const SkinLook look = skinLookOf(widget, skin())) {
            paintControl(*painter, *option, look, stateOf(*option));
            return;
        }
    }
    if (element == CE_MenuEmptyArea && menuLook(skin(), widget, mainMenuSection))
        return; // the panel already lies under it
    if (element == CE_MenuItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        const SkinLook look = menuLook(skin(), widget, menuItemSection);
        if (item != nullptr && look && menuItemDrawnBySkin(item->menuItemType)) {
            paintMenuItemOrSeparator(*painter, *proxy(), *item, widget, look);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TsSkinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
    if (control == CC_TitleBar) {
        if (const auto* title = qstyleoption_cast<const SkinTitleBarOption*>(option)) {
            paintTitleBar(*painter, *title, skin());
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect TsSkinStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const {
    if (control == CC_TitleBar && qstyleoption_cast<const SkinTitleBarOption*>(option) != nullptr)
        return titleBarPart(option->rect, subControl);
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QStyle::SubControl TsSkinStyle::hitTestComplexControl(ComplexControl control,
                                                      const QStyleOptionComplex* option,
                                                      const QPoint& pos,
                                                      const QWidget* widget) const {
    if (control == CC_TitleBar && qstyleoption_cast<const SkinTitleBarOption*>(option) != nullptr)
        return titleBarPartAt(option->rect, pos);
    return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
}

QSize TsSkinStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                    const QSize& size, const QWidget* widget) const {
    if (type == CT_MenuItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (item != nullptr && menuLook(skin(), widget, menuItemSection) &&
            menuItemDrawnBySkin(item->menuItemType))
            return menuItemSize(*item, size);
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int TsSkinStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    if (metric == PM_WindowShadowWidth)
        return shadowSlices().width;
    if (metric == PM_WindowBorderWidth)
        return windowBorderWidth(skin());
    if (metric == PM_TitleBarHeight && qstyleoption_cast<const SkinTitleBarOption*>(option))
        return titleBarHeight(skin());
    switch (metric) {
    case PM_MenuPanelWidth:
        if (const SkinLook look = menuLook(skin(), widget, mainMenuSection))
            return menuPanelWidth(*look.skin, *look.section);
        break;
    case PM_MenuHMargin:
        if (menuLook(skin(), widget, mainMenuSection))
            return 0; // the hot item spans the panel from border to border
        break;
    case PM_MenuVMargin:
        if (menuLook(skin(), widget, mainMenuSection))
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
    if (hint == SH_Menu_AllowActiveAndDisabled && menuLook(skin(), widget, menuItemSection))
        return 0;
    // The program's dialogs keep one button order on every desktop ("Igen" left of "Nem"); the
    // desktop's own order would swap them between Plasma and GNOME.
    if (hint == SH_DialogButtonLayout)
        return QDialogButtonBox::WinLayout;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

const ShadowSlices& TsSkinStyle::shadowSlices() const {
    if (!m_shadow)
        m_shadow = shadowSlicesFor(skin());
    return *m_shadow;
}

TsSkinStyle* skinStyleOf(const QWidget* widget) {
    return qobject_cast<TsSkinStyle*>(widget != nullptr ? widget->style() : QApplication::style());
}

const Skin* skinOf(const QWidget* widget) {
    const TsSkinStyle* style = skinStyleOf(widget);
    return style != nullptr ? style->skin() : nullptr;
}

void followSkinChanges(QWidget* control, std::function<void()> refresh) {
    if (TsSkinStyle* style = skinStyleOf(control))
        QObject::connect(style, &TsSkinStyle::skinChanged, control, std::move(refresh));
}

TsSkinStyle& installSkinStyle(QApplication& app) {
    if (auto* installed = qobject_cast<TsSkinStyle*>(QApplication::style()))
        return *installed;
    // A fresh instance of the style in force as the base: setStyle deletes the one it replaces.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    auto* style = new TsSkinStyle(base);
    app.setStyle(style);
    return *style;
}

TsSkinStyle& installSkinStyle(QApplication& app, const QFont& menuFont) {
    TsSkinStyle& style = installSkinStyle(app);
    QApplication::setFont(menuFont, "QMenu");
    return style;
}
