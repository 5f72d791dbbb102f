/*
 * Builds and paints a window's drop shadow as a nine-slice image. shadowSlicesFor takes the skin's
 * EXBORDER image when it is big enough for its slice width; otherwise it builds a soft black
 * shadow. paintShadow clears its rect, then draws the four corners at their size and stretches the
 * four edges between them. The centre is never drawn.
 */
#include "appearance/style/ShadowPainting.h"

#include "appearance/skin/Skin.h"

#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cmath>

ShadowSlices shadowSlicesFor(const Skin* skin) {
    if (skin != nullptr && !skin->global().exBorder.isEmpty() && skin->global().exBorderWidth > 0) {
        const int width = skin->global().exBorderWidth;
        const QImage image = skin->image(skin->global().exBorder);
        // The image must be more than twice the slice width each way, so the edge slices keep at
        // least one pixel to stretch. A missing image is empty and fails this test.
        if (image.width() > 2 * width && image.height() > 2 * width)
            return {image.convertToFormat(QImage::Format_ARGB32_Premultiplied), width};
    }
    return {builtInShadowSlices(builtInShadowWidth), builtInShadowWidth};
}

QImage builtInShadowSlices(int width) {
    // A little taller below than above would need slices of different widths; an even shadow
    // all round reads as the window lifted straight towards the user.
    const int side = 2 * width + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // The 2×2 square in the middle stands for the window; each pixel's distance is measured from
    // it.
    const QRectF inner(width, width, 2, 2);
    const double sigma = width / 2.6;
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // dx is zero for pixels level with the square, so edge pixels only fade outward.
            const double dx = std::max({inner.left() - px, 0.0, px - inner.right()});
            const double dy = std::max({inner.top() - py, 0.0, py - inner.bottom()});
            const double distance = std::hypot(dx, dy);
            // A Gaussian fall-off, pulled down to nothing at the outer edge.
            const double edge = std::clamp(1.0 - distance / width, 0.0, 1.0);
            // Opacity is 0.34 at the square. With a width of 10 (sigma ≈3.85), a pixel 3.85 away
            // gets 0.34 × 0.607 × 0.615 ≈0.127, which is alpha 32.
            const double alpha = 0.34 * std::exp(-distance * distance / (2 * sigma * sigma)) * edge;
            // With black as the colour, the channels stay valid in premultiplied form for any
            // alpha.
            line[x] = qRgba(0, 0, 0, int(std::lround(alpha * 255)));
        }
    }
    return image;
}

void paintShadow(QPainter& painter, const QRect& rect, const ShadowSlices& slices) {
    painter.save();
    // Source mode sets the whole rect to transparent before the slices are blended over it, so
    // nothing drawn there before shows through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The edges are stretched from the image's middle row or column, so smooth scaling keeps the
    // fall-off even.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage& image = slices.image;
    const int w = slices.width, sw = image.width(), sh = image.height();
    const int X = rect.left(), Y = rect.top(), W = rect.width(), H = rect.height();
    // Nine slices without the centre, which lies under the window.
    const struct {
        QRect target, source;
    } parts[] = {
        {{X, Y, w, w}, {0, 0, w, w}},
        {{X + W - w, Y, w, w}, {sw - w, 0, w, w}},
        {{X, Y + H - w, w, w}, {0, sh - w, w, w}},
        {{X + W - w, Y + H - w, w, w}, {sw - w, sh - w, w, w}},
        {{X + w, Y, W - 2 * w, w}, {w, 0, sw - 2 * w, w}},
        {{X + w, Y + H - w, W - 2 * w, w}, {w, sh - w, sw - 2 * w, w}},
        {{X, Y + w, w, H - 2 * w}, {0, w, w, sh - 2 * w}},
        {{X + W - w, Y + w, w, H - 2 * w}, {sw - w, w, w, sh - 2 * w}},
    };
    for (const auto& part : parts)
        painter.drawImage(part.target, image, part.source);
    painter.restore();
}
