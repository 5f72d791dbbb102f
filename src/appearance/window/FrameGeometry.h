#pragma once

#include "appearance/style/TitleBarOption.h"
#include "appearance/window/HitTest.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QStyle>
#include <functional>

class FrameContents;
class QWidget;

// Where the frame of a skinned window and the parts of its title bar lie, and what a point of the
// window is. Every measure is asked of the style the window is drawn with, as a QMdiSubWindow asks
// its style: the border (TsSkinStyle::PM_WindowBorderWidth), the title bar's height
// (PM_TitleBarHeight) and the places of the icon, the texts and the close box (subControlRect).
class FrameGeometry final {
public:
    FrameGeometry(QWidget* window, const FrameContents& contents)
        : m_window(window), m_contents(contents) {}

    int borderWidth() const;
    int titleHeight() const;
    QRect titleRect() const;
    // The widths of the frame on each side of the contents, the title bar included above them.
    QMargins frameMargins() const;
    // The title bar as the style places its parts: where it lies and no more.
    SkinTitleBarOption titleBarOption() const;
    QRect titleBarPart(QStyle::SubControl part) const;
    QRect clientRect() const;

    // What the point pos (in the window's coordinates) is. For a point on the client area, the
    // caption or nowhere, formRule (when given) has the last word, as the form's WMNCHitTest
    // rule has for the window system.
    HitTest hitTest(const QPoint& pos, const std::function<void(TWMNCHitTest&)>& formRule) const;

private:
    QStyle::SubControl titleBarPartAt(const QPoint& pos) const;
    // Which edge or corner of the border a point of the window outside the title bar and the
    // contents lies on.
    HitTest borderPart(const QPoint& pos) const;

    QWidget* m_window;
    const FrameContents& m_contents;
};
