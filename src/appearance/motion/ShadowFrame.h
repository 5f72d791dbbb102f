#pragma once

#include <QImage>
#include <QWidget>

class Skin;

// The soft drop shadow around a skinned window. It is drawn in a translucent window of its own
// that lies just below the window and lets every click through, so the window itself keeps its
// size, client area, hit test and place. It shows only while a compositing manager runs (asked
// at every showing and activation of the window); without one the window has its ordinary frame
// alone.
class ShadowFrame final : public QWidget {
    Q_OBJECT
public:
    explicit ShadowFrame(QWidget* window);

    // How far the shadow reaches outside the window while it shows; 0 while it does not.
    int margin() const { return isVisible() ? m_width : 0; }

    // The shadow as nine slices with corners `width` pixels wide, the centre lying under the
    // window: the skin's own image where it has one, else ours.
    struct Slices {
        QImage image;
        int width = 0;
    };
    static Slices slicesFor(const Skin* skin);
    // Our own shadow: soft, darkest at the window's edge, gone at `width` pixels out.
    static QImage builtInSlices(int width);
    static constexpr int builtInWidth = 14;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void windowShown();
    void follow();
    void takeSkin();

    QWidget* m_window;
    QImage m_slices;
    int m_width = 0;
};
