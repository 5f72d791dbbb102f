#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QProxyStyle>

class QApplication;
class QFont;
class TsSkinManager;

// The one path from the skin in force to the screen, over the platform's style. Widgets choose a
// section (SkinLook.h); this style paints it:
// - panels and the background of dialogs (PE_Widget), tooltips ("HINT"), line edits with focus or
//   hover as their hot state, push buttons from "BUTTON" with hot and pressed states, the boxes
//   and marks of check boxes and radio buttons;
// - menus: panel and border from "MAINMENU", items from "MENUITEM" (its hot state for the
//   selected item), separators from "MENULINE", an icon strip from "ICOLINE" where the skin has
//   one.
// Text colours come from the palettes it sets when a widget is polished and when a skin is
// applied (SkinPalette.h). Without a skin, or for a section the skin lacks, the base style draws.
class TsSkinStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // Takes ownership of base; nullptr stands for the platform's default style.
    explicit TsSkinStyle(QStyle* base = nullptr);

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    void watchSkinManager();
    void takeNewSkin();

    QPointer<TsSkinManager> m_watched;
    QMetaObject::Connection m_skinApplied;
};

// Puts a TsSkinStyle over the application's style, once; later calls change nothing.
void installSkinStyle(QApplication& app);
// The same, and every QMenu (a line edit's own context menu included) takes menuFont.
void installSkinStyle(QApplication& app, const QFont& menuFont);
