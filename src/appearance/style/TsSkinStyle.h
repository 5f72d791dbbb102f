#pragma once

#include "appearance/style/ShadowPainting.h"

#include <QList>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <functional>
#include <memory>
#include <optional>

class QApplication;
class QFont;
class QMenu;
class Skin;

// The one path from the skin in force to the screen, over the platform's style. Widgets choose a
// section (SkinLook.h); this style paints it:
// - panels and the background of dialogs (PE_Widget), tooltips ("HINT"), line edits with focus or
//   hover as their hot state, push buttons from "BUTTON" with hot and pressed states, the boxes
//   and marks of check boxes and radio buttons;
// - menus: panel and border from "MAINMENU", items from "MENUITEM" (its hot state for the
//   selected item), separators from "MENULINE", an icon strip from "ICOLINE" where the skin has
//   one (MenuPainting.h);
// - the frame and title bar of skinned windows from "FORM" and "FORMTITLE" and the skin's close
//   box (PE_FrameWindow, CC_TitleBar; TitleBarPainting.h), where their parts lie and how wide
//   and high they are.
// Text colours come from one palette per skin (SkinPalette.h), set for the whole application
// when a skin is applied. Without a skin, or for a section the skin lacks, the base style draws.
//
// The style is handed each skin to paint (paintSkinsOf in appearance/SkinWiring.h hands it the
// manager's); controls and windows reach it through the style they are drawn with (skinStyleOf).
class TsSkinStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // Takes ownership of base; nullptr stands for the platform's default style.
    explicit TsSkinStyle(QStyle* base = nullptr);

    // The drop shadow around a skinned window (ShadowPainting.h), drawn into the rectangle of the
    // window grown by PM_WindowShadowWidth on every side.
    static constexpr PrimitiveElement PE_WindowShadow = PrimitiveElement(PE_CustomBase + 1);
    static constexpr PixelMetric PM_WindowShadowWidth = PixelMetric(PM_CustomBase + 1);
    // The frame of a skinned window (TitleBarPainting.h) on its left, right and bottom and above
    // its title bar; the title bar's own height is PM_TitleBarHeight asked with its option.
    static constexpr PixelMetric PM_WindowBorderWidth = PixelMetric(PM_CustomBase + 2);

    // The skin this style paints from now on (nullptr: none); it is taken at once, and the
    // controls look their sections up again (skinChanged).
    void setSkin(std::shared_ptr<const Skin> skin);
    // Paints no skin any more and tells no one: for when whatever handed the skin goes, and with
    // it the windows that showed it.
    void forgetSkin();
    // The skin in force; nullptr without one.
    const Skin* skin() const { return m_skin.get(); }
    const std::shared_ptr<const Skin>& sharedSkin() const { return m_skin; }

    QPalette standardPalette() const override;
    // The application's palette as it was before a skin coloured it.
    QPalette plainPalette() const;

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& pos,
                                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

signals:
    // A skin was handed over: controls look their sections up again.
    void skinChanged();

private:
    void takeNewSkin();
    void tellMenusTheirSizesAreStale();

    std::shared_ptr<const Skin> m_skin;
    // The application's palette before any skin coloured it: what a skin leaves alone keeps it.
    // Empty until the first skin is taken.
    std::optional<QPalette> m_plainPalette;
    // The skin whose palettes the application holds (a skin never changes once loaded);
    // empty before any were set, a null skin for the plain palettes.
    std::optional<std::shared_ptr<const Skin>> m_palettesFor;
    // The shadow's slices for the skin in force, made at their first use after a change of skin.
    const ShadowSlices& shadowSlices() const;
    mutable std::optional<ShadowSlices> m_shadow;
    // The menus this style polished; they learn of a new skin as of a new style.
    QList<QPointer<QMenu>> m_menus;
};

// The skin style a widget is drawn with; nullptr when it is drawn with another style. Without a
// widget, the application's style.
TsSkinStyle* skinStyleOf(const QWidget* widget);
// The skin in force for a widget; nullptr without a skin style or a skin.
const Skin* skinOf(const QWidget* widget);
// Calls refresh whenever the style the control is drawn with applies a skin, for as long as the
// control lives.
void followSkinChanges(QWidget* control, std::function<void()> refresh);

// Puts a TsSkinStyle over the application's style, once; later calls change nothing.
TsSkinStyle& installSkinStyle(QApplication& app);
// The same, and every QMenu (a line edit's own context menu included) takes menuFont.
TsSkinStyle& installSkinStyle(QApplication& app, const QFont& menuFont);
