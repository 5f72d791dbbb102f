/*
 * Every measure is asked again of the window's current style on each call, so nothing is cached
 * and a change of style shows at the next call. titleBarOption builds the title bar's geometry and
 * flags, and both titleBarPart and titleBarPartAt rebuild it each time. hitTest checks in turn:
 * outside the window, the parts of the title bar, the contents' rect, and then the border. Only an
 * answer of Nowhere, Caption or Client goes on to the form's rule.
 */
#include "appearance/window/FrameGeometry.h"

#include "appearance/style/TsSkinStyle.h"
#include "appearance/window/FrameContents.h"

#include <QWidget>

int FrameGeometry::borderWidth() const {
    const SkinWindowFrameOption frame;
    return m_window->style()->pixelMetric(TsSkinStyle::PM_WindowBorderWidth, &frame, m_window);
}

int FrameGeometry::titleHeight() const {
    const SkinTitleBarOption titleBar;
    return m_window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &titleBar, m_window);
}

QRect FrameGeometry::titleRect() const {
    const int border = borderWidth();
    // The title bar lies inside the top border, between the side borders: a window 300 wide with a
    // border of 4 gives QRect(4, 4, 292, titleHeight()).
    return QRect(border, border, m_window->width() - 2 * border, titleHeight());
}

QMargins FrameGeometry::frameMargins() const {
    const int border = borderWidth();
    // The title bar counts as frame above the contents: with a border of 4 and a title of 24 the
    // margins are (4, 28, 4, 4).
    return QMargins(border, border + titleHeight(), border, border);
}

SkinTitleBarOption FrameGeometry::titleBarOption() const {
    SkinTitleBarOption option;
    option.rect = titleRect();
    option.subControls =
        QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarSysMenu | QStyle::SC_TitleBarCloseButton;
    option.titleBarFlags = m_window->windowFlags();
    return option;
}

QRect FrameGeometry::titleBarPart(QStyle::SubControl part) const {
    const SkinTitleBarOption option = titleBarOption();
    return m_window->style()->subControlRect(QStyle::CC_TitleBar, &option, part, m_window);
}

QStyle::SubControl FrameGeometry::titleBarPartAt(const QPoint& pos) const {
    const SkinTitleBarOption option = titleBarOption();
    return m_window->style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, pos, m_window);
}

QRect FrameGeometry::clientRect() const {
    return m_contents.rect();
}

HitTest FrameGeometry::hitTest(const QPoint& pos,
                               const std::function<void(TWMNCHitTest&)>& formRule) const {
    TWMNCHitTest message{pos, HitTest::Nowhere};
    if (!m_window->rect().contains(pos)) {
        message.Result = HitTest::Nowhere;
    } else if (const QStyle::SubControl part = titleBarPartAt(pos); part != QStyle::SC_None) {
        // The close box and the icon are answered at once, so the form's rule never sees or
        // overrides them.
        if (part == QStyle::SC_TitleBarCloseButton)
            return HitTest::Close;
        if (part == QStyle::SC_TitleBarSysMenu)
            return HitTest::SysMenu;
        message.Result = HitTest::Caption;
    } else if (clientRect().contains(pos)) {
        message.Result = HitTest::Client;
    } else {
        // Border answers also return before the form's rule.
        return borderPart(pos);
    }
    // The rule may rewrite message.Result, for example turning a Client point into Caption so that
    // it drags.
    if (formRule)
        formRule(message);
    return message.Result;
}

HitTest FrameGeometry::borderPart(const QPoint& pos) const {
    const QRect outer = m_window->rect();
    const int border = borderWidth();
    // Each band is border pixels deep: at width 300 and border 4, right() is 299 and right holds
    // for x from 296 to 299.
    const bool left = pos.x()<border, right = pos.x()> outer.right() - border;
    const bool top = pos.y()<border, bottom = pos.y()> outer.bottom() - border;
    // The top and bottom bands are tested first, so a point in both a top band and a side band is
    // a corner.
    if (top)
        return left ? HitTest::TopLeft : right ? HitTest::TopRight : HitTest::Top;
    if (bottom)
        return left ? HitTest::BottomLeft : right ? HitTest::BottomRight : HitTest::Bottom;
    return left ? HitTest::Left : HitTest::Right;
}
