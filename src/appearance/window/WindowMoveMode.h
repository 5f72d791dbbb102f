#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QWidget;

// Moving a window from its window menu, as window managers do: the arrow keys move it (10 pixels
// a press, 1 with Ctrl) and so does the mouse, until Enter, a click or Esc; Esc puts it back where
// it was. Every position goes through moveTo, so the window snaps as when it is dragged.
class WindowMoveMode final : public QObject {
    Q_OBJECT
public:
    // Starts moving window; the mode ends by itself.
    static WindowMoveMode* start(QWidget* window, std::function<void(QPoint)> moveTo);
    ~WindowMoveMode() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowMoveMode(QWidget* window, std::function<void(QPoint)> moveTo);
    void moveBy(QPoint delta);
    void finish(bool keep);

    QPointer<QWidget> m_window;
    std::function<void(QPoint)> m_moveTo;
    QPoint m_original;
    QPoint m_lastCursor;
    bool m_finished = false;
};
