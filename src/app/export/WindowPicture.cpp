#include "app/export/WindowPicture.h"

#include <QImage>
#include <QWidget>

QImage windowPicture(QWidget* window) {
    const qreal scale = 2 * window->devicePixelRatioF();
    QImage picture(window->size() * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    // render() paints the window as it paints itself on screen, the frameless window's own title
    // bar and frame with it; child windows (the shadow frame) are left out.
    window->render(&picture, QPoint(), QRegion(),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return picture;
}
