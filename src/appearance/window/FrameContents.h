#pragma once

#include <QMargins>
#include <QRect>
#include <memory>

class QWidget;

// What a skinned window's frame goes around, one of two kinds, told here once:
// - a form's client area: a child widget of fixed size that the frame places, the window sized to
//   fit it; the frame paints the whole window and the child paints over it;
// - the contents of a window that lays them out itself (a dialog): the frame is the window's
//   contents margins, and the window's own painting and size rules stay its own.
class FrameContents {
public:
    virtual ~FrameContents() = default;

    // Places the contents inside a frame of these widths and sizes the window to fit.
    virtual void fit(const QMargins& frame) = 0;
    // Where the contents lie, in the window's coordinates.
    virtual QRect rect() const = 0;
    // The child widget that is the client area; nullptr when the contents are the window's own.
    virtual QWidget* clientArea() const = 0;
    // Whether the window paints its contents itself, so that the frame is drawn only around them
    // and the window's paint event goes on to it.
    virtual bool windowPaintsContents() const = 0;
};

std::unique_ptr<FrameContents> clientAreaContents(QWidget* form, QWidget* clientArea);
std::unique_ptr<FrameContents> ownLayoutContents(QWidget* window);
