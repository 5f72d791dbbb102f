#pragma once

#include "appearance/skin/SkinPainter.h"
#include "appearance/style/ShapedTitle.h"
#include "appearance/style/TitleBarOption.h"
#include "appearance/window/HitTest.h"

#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QStyle>
#include <functional>

class QWidget;
class QFontMetrics;
class QMenu;
class ShadowFrame;
class TsSkinStyle;

// The text shown in the title bar after the caption.
class TacAddedTitle final {
public:
    explicit TacAddedTitle(std::function<void()> redraw) : m_redraw(std::move(redraw)) {}
    const QString& Text() const { return m_text; }
    // An unchanged text does nothing; a new one redraws the title bar at once.
    void setText(const QString& text);
    QFont Font;

private:
    std::function<void()> m_redraw;
    QString m_text;
};

// Lays out the title bar's texts (TitleLayout). addedWidth, when known, saves measuring the added
// text again.
TitleLayout layoutTitle(const QRect& area, const QString& caption, const QFontMetrics& captionFont,
                        const QString& added, const QFontMetrics& addedFont, int addedWidth = -1);
TitleLayout layoutTitle(const QRect& area, int captionWidth, const QString& added,
                        const QFontMetrics& addedFont, int addedWidth = -1);

// The keys that open the window menu of a skinned window.
QList<QKeySequence> windowMenuKeys();

// The skin engine's per-form provider: has the style it is drawn with (TsSkinStyle) paint the
// form's frame and title bar, as QMdiSubWindow does, moves the window when its title bar (or a
// point the form calls caption) is dragged, and closes it from the close button. The icon at the
// left of the title bar, a right click on the title bar and the window menu keys open the window
// menu.
class TsSkinProvider final : public QObject {
    Q_OBJECT
public:
    // The form's client area is the given child widget; the provider places it inside the frame.
    TsSkinProvider(QWidget* form, QWidget* clientArea);
    // A window that lays its contents out itself (a dialog): the frame goes around them, and the
    // window's own painting and size rules stay its own.
    explicit TsSkinProvider(QWidget* window);

    // The window menu begins with the list of the available skins.
    bool MakeSkinMenu = false;
    // Moves snap the window's outer edges onto the edges of the screen's work area.
    bool ScreenSnap = false;
    int SnapBuffer = 10;

    TacAddedTitle AddedTitle;
    // The caption the title bar draws, which may differ from the title the window system shows
    // in task lists; at first the form's window title.
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // The form's answer for points the frame leaves to it (nowhere, client, caption, menu).
    std::function<void(TWMNCHitTest&)> FormHitTest;
    // Called for a double-click on the icon at the left of the title bar.
    std::function<void()> OnIconDoubleClick;
    // Adds the window's own items to the window menu at each opening, after the skin list.
    std::function<void(QMenu*)> AddToWindowMenu;

    // The hit test of a point in the form's coordinates.
    HitTest hitTest(const QPoint& pos) const;

    // The title bar; the parts of it are the style's to place.
    QRect titleRect() const;
    QRect closeButtonRect() const;
    QRect iconRect() const;
    QRect titleTextRect() const;
    int borderWidth() const;
    int titleHeight() const;

    // Lays the frame out again for the skin in force (border widths and title height).
    void updateFrame();

    // How far the window's shadow frame reaches outside it (0 while none shows).
    int shadowMargin() const;
    // Every move of the window by the user goes through here, snapping included: the frame
    // snaps flush with the work area's edge, its shadow may fall outside.
    void moveWindow(QPoint topLeft);

    // Opens the window menu, built anew, with its top-left corner at globalPos.
    void openWindowMenu(const QPoint& globalPos);
    // The window menu while it is open; nullptr otherwise.
    QMenu* windowMenu() const;
    // Where the window menu opens from the keyboard or the icon: below the icon's left edge.
    QPoint windowMenuAnchor() const;
    // Moving the window with the keyboard and the mouse, as chosen from the window menu.
    void startMoveMode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach();
    void attachShadowFrame();
    QRect clientRect() const;
    bool windowMenuMouse(QEvent* event, const QPoint& formPos);
    bool windowMenuFilter(QEvent* event);
    void paintFrame(const QRect& exposed);
    // The title bar as the style draws it and places its parts; geometryOnly leaves out all
    // but where it lies.
    SkinTitleBarOption titleBarOption(const QRect& exposed, bool geometryOnly = false) const;
    QRect styledTitleBarPart(QStyle::SubControl part) const;
    QStyle::SubControl styledTitleBarHit(const QPoint& pos) const;
    TsSkinStyle* skinStyle() const;
    // Lays the title text out again and redraws only where it was and where it now goes.
    void titleTextChanged();
    // Returns whether the head of the added title was kept from the text before.
    bool layOutTitle();
    bool handleMouse(QEvent* event, const QPoint& formPos);
    void beginDrag(const QPoint& globalPos);
    void setCloseState(SkinState state);

    QWidget* m_form;
    QWidget* m_client; // nullptr for a window that lays out its contents itself
    QString m_caption;
    ShadowFrame* m_shadow = nullptr;
    bool m_dragging = false;
    QPoint m_dragOffset;
    bool m_closePressed = false;
    SkinState m_closeState = SkinState::Normal;
    // The title as laid out for the texts in force: the clock changes it every second, so it is
    // shaped once per change and drawn from that.
    TitleLayout m_titleLayout;
    ShapedTitle m_shapedTitle;
    bool m_titleWhole = false; // the added text fits; otherwise it is drawn cut, from m_cutTitle
    QStaticText m_cutTitle;
    bool m_titleStale = true; // a hidden window lays its title out when it is drawn next
    int m_captionWidth = -1;  // measured again after a change of caption or skin
    // A widget pointer: the menu's events still reach the filter while it is being destroyed.
    QPointer<QWidget> m_windowMenu;
    quint64 m_iconPressTime = 0; // when the icon last opened the window menu
};
