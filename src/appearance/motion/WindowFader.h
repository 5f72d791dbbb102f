#pragma once

#include <QObject>

class QVariantAnimation;
class QWidget;

// Shows and hides a top-level window with a short fade of its opacity, where a compositing
// manager can show opacity; elsewhere at once. The last request wins: a show during the fade-out
// fades back in from where the fade stood, and the window is never left transparent.
class WindowFader final : public QObject {
    Q_OBJECT
public:
    // The window's fader, made on first use; it lives as long as the window.
    static WindowFader* of(QWidget* window);

    void show();
    void hide();
    // Whether a hide is under way: the window is still visible but going.
    bool isHiding() const { return m_hiding; }

signals:
    // Every opacity the window takes, so that what decorates it can follow.
    void opacityChanged(qreal opacity);

private:
    explicit WindowFader(QWidget* window);
    void fadeTo(qreal target, int fullLengthMs);
    void finish();
    void setOpacity(qreal opacity);

    QWidget* m_window;
    QVariantAnimation* m_animation;
    bool m_hiding = false;
};
