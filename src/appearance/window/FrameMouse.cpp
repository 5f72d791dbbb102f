/*
 * Mouse events on the frame come in through handle. A left press starts either a drag or a press
 * on the close box, moves either carry the drag or light the close box, and a left release ends
 * whichever began. m_dragging and m_closePressed carry that state from the press to the release.
 * Every repaint of the close box goes through setCloseState.
 */
#include "appearance/window/FrameMouse.h"

#include "appearance/window/TsSkinProvider.h"
#include "platform/WindowSystem.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

bool FrameMouse::handle(QEvent* event, const QPoint& windowPos) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Only the left button is the frame's; any other press goes on to the window.
        return mouse->button() == Qt::LeftButton && press(windowPos, global);
    case QEvent::MouseMove:
        if (m_dragging) {
            // m_dragOffset keeps the point that was grabbed under the mouse, and the provider's
            // move gets to snap each step.
            m_provider.moveWindow(global - m_dragOffset);
            return true;
        }
        // The box shows Pressed only while a press that began on it is still over it; it shows Hot
        // when hovered with no press, and Normal anywhere else.
        setCloseState(m_provider.hitTest(windowPos) == HitTest::Close
                          ? (m_closePressed ? SkinState::Pressed : SkinState::Hot)
                          : SkinState::Normal);
        // A move is never swallowed here, so the window still receives it.
        return false;
    case QEvent::MouseButtonRelease:
        return mouse->button() == Qt::LeftButton && release(windowPos);
    default:
        return false;
    }
}

bool FrameMouse::press(const QPoint& windowPos, const QPoint& globalPos) {
    switch (m_provider.hitTest(windowPos)) {
    case HitTest::Caption:
        beginDrag(globalPos);
        return true;
    case HitTest::Close:
        m_closePressed = true;
        setCloseState(SkinState::Pressed);
        return true;
    default:
        return false;
    }
}

bool FrameMouse::release(const QPoint& windowPos) {
    if (m_dragging) {
        m_dragging = false;
        return true;
    }
    if (!m_closePressed)
        return false;
    m_closePressed = false;
    // A release away from the close box cancels the press without closing.
    const bool inside = m_provider.hitTest(windowPos) == HitTest::Close;
    setCloseState(inside ? SkinState::Hot : SkinState::Normal);
    if (inside)
        m_window->close(); // the window system's close request: the form decides
    return true;
}

void FrameMouse::beginDrag(const QPoint& globalPos) {
    // Where the platform lets a program place its windows, move the window ourselves so that
    // every step of the drag is a move the program sees.
    if (!programPlacesWindows()) {
        // The window manager moves the window itself; m_dragging stays false, so later moves are
        // not handled as a drag.
        if (QWindow* window = m_window->windowHandle())
            window->startSystemMove();
        return;
    }
    m_dragging = true;
    // For a press at global (500,300) with the frame's corner at (400,280), the offset is
    // (100,20), and the mouse at (610,350) moves the window to (510,330).
    m_dragOffset = globalPos - m_window->frameGeometry().topLeft();
}

void FrameMouse::setCloseState(SkinState state) {
    // An unchanged state repaints nothing; a change repaints only the close box.
    if (state == m_closeState)
        return;
    m_closeState = state;
    m_window->update(m_provider.closeButtonRect());
}
