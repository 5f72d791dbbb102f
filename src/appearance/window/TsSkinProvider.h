#pragma once

#include "appearance/style/TitleBarOption.h"
#include "appearance/window/FrameContents.h"
#include "appearance/window/FrameGeometry.h"
#include "appearance/window/FrameMouse.h"
#include "appearance/window/HitTest.h"
#include "appearance/window/TitleText.h"
#include "appearance/window/WindowMenuOpener.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class QMenu;
class ShadowFrame;

// The skin engine's per-form provider: has the style it is drawn with (TsSkinStyle) paint the
// form's frame and title bar, as QMdiSubWindow does, moves the window when its title bar (or a
// point the form calls caption) is dragged, and closes it from the close button. The icon at the
// left of the title bar, a right click on the title bar and the window menu keys open the window
// menu.
//
// Its jobs live apart: what the frame goes around (FrameContents), where the frame's parts lie
// and what a point is (FrameGeometry), the title's texts (TitleText), dragging and the close box
// (FrameMouse) and the window menu (WindowMenuOpener); the provider hands them the window's events
// and paints.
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
    // How near an edge of the frame must come to an edge of the work area to snap onto it, in
    // device-independent pixels (Qt's coordinates, which the work area is given in too: on a
    // screen scaled to 200% it spans twice as many device pixels). Nearer than this snaps;
    // exactly this far does not.
    int SnapBuffer = 10;

    TacAddedTitle AddedTitle;
    // The caption the title bar draws, which may differ from the title the window system shows
    // in task lists; at first the form's window title.
    const QString& Caption() const { return m_title.caption(); }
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
    // The frame's measures are the style's (FrameGeometry).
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
    TsSkinProvider(QWidget* window, std::unique_ptr<FrameContents> contents);
    void attach();
    // The mouse on the form, or on its client area: the frame's, the window menu's or the
    // form's own controls'.
    bool mouseEvent(QObject* watched, QEvent* event);
    void paintFrame(const QRect& exposed);
    // The title bar as the style draws it.
    SkinTitleBarOption titleBarOption(const QRect& exposed) const;

    QWidget* m_form;
    std::unique_ptr<FrameContents> m_contents;
    FrameGeometry m_geometry;
    TitleText m_title;
    FrameMouse m_mouse;
    WindowMenuOpener m_menu;
    ShadowFrame* m_shadow = nullptr;
};
