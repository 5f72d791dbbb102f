#pragma once

#include "appearance/skin/SkinPainter.h"

#include <QPoint>

class QEvent;
class QWidget;
class TsSkinProvider;

// The mouse on a skinned window's frame: a press on the caption (or on a point the form calls
// caption) drags the window, every step through the provider's move so that it snaps; the close
// box lights up under the mouse, shows a press and closes the window on a release over it.
class FrameMouse final {
public:
    FrameMouse(TsSkinProvider& provider, QWidget* window)
        : m_provider(provider), m_window(window) {}

    // Takes a mouse event at windowPos (in the window's coordinates); returns whether it was the
    // frame's.
    bool handle(QEvent* event, const QPoint& windowPos);
    // A drag or a press on the close box goes on wherever the mouse goes, over child widgets too.
    bool holdsTheMouse() const { return m_dragging || m_closePressed; }
    SkinState closeState() const { return m_closeState; }
    void mouseLeft() { setCloseState(SkinState::Normal); }

private:
    bool press(const QPoint& windowPos, const QPoint& globalPos);
    bool release(const QPoint& windowPos);
    void beginDrag(const QPoint& globalPos);
    void setCloseState(SkinState state);

    TsSkinProvider& m_provider;
    QWidget* m_window;
    bool m_dragging = false;
    QPoint m_dragOffset;
    bool m_closePressed = false;
    SkinState m_closeState = SkinState::Normal;
};
