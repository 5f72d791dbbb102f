#pragma once

#include <QWidget>

// The soft drop shadow around a skinned window, painted by the skin style. It is drawn in a
// translucent window of its own that lies just below the window and lets every click through, so
// the window itself keeps its size, client area, hit test and place. It shows only while a
// compositing manager runs (asked at every showing and activation of the window); without one the
// window has its ordinary frame alone.
class ShadowFrame final : public QWidget {
    Q_OBJECT
public:
    explicit ShadowFrame(QWidget* window);

    // How far the shadow reaches outside the window while it shows; 0 while it does not.
    int margin() const { return isVisible() ? m_width : 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void windowShown();
    void follow();
    void takeSkin();

    QWidget* m_window;
    int m_width = 0;
};
