#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QProxyStyle>

class QApplication;
class QFont;
class TsSkinManager;

// Draws every QMenu in the skin in force: panel and border from "MAINMENU", items from
// "MENUITEM" (its hot state for the selected item), separators from "MENULINE", an icon strip
// from "ICOLINE" where the skin has one. Without a skin, or for a section the skin lacks, the
// base style draws. Everything that is not a QMenu is left to the base style.
class TsMenuStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // Takes ownership of base; nullptr stands for the platform's default style.
    explicit TsMenuStyle(QStyle* base = nullptr);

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
    void remeasureMenus();

    QPointer<TsSkinManager> m_watched;
    QMetaObject::Connection m_skinApplied;
};

// Puts a TsMenuStyle over the application's style, once; later calls change nothing.
void installSkinnedMenus(QApplication& app);
// The same, and every QMenu (a line edit's own context menu included) takes menuFont.
void installSkinnedMenus(QApplication& app, const QFont& menuFont);
