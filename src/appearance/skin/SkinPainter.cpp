#include "appearance/skin/SkinPainter.h"

#include "appearance/skin/Skin.h"
#include "appearance/skin/SkinSection.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

bool isWhole(qreal v) {
    return std::abs(v - std::round(v)) < 1e-6;
}

// Whole-number scales (DPR 1, 2, 3) double pixels exactly, which keeps border art sharp; only an
// uneven scale needs smoothing to avoid ragged pixel widths.
bool needsSmoothing(const QPainter& painter) {
    const QTransform t = painter.deviceTransform();
    return t.type() > QTransform::TxScale || !isWhole(t.m11()) || !isWhole(t.m22());
}

qreal deviceScale(const QPainter& painter) {
    return std::abs(painter.deviceTransform().m11());
}

void paintGradient(QPainter& painter, const QRect& rect, const SkinSection& s) {
    const QRectF r(rect);
    // From the first pixel's centre to the last one's, so the edge pixels show the end colours.
    const QPointF start = r.topLeft() + QPointF(0.5, 0.5);
    const QPointF end = s.gradientHorizontal ? QPointF(r.left() + r.width() - 0.5, start.y())
                                             : QPointF(start.x(), r.top() + r.height() - 0.5);
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0, s.gradientFrom);
    gradient.setColorAt(1, s.gradientTo);
    const qreal opacity = painter.opacity(); // a caller's fade applies on top
    painter.setOpacity(opacity * s.gradientPercent / 100.0);
    painter.fillRect(rect, gradient);
    painter.setOpacity(opacity);
}

void paintPattern(QPainter& painter, const QRect& rect, const QImage& pattern, int percent) {
    QBrush brush(pattern);
    // Tiles start at the section's corner, not at the device's origin.
    brush.setTransform(QTransform::fromTranslate(rect.left(), rect.top()));
    const qreal opacity = painter.opacity();
    painter.setOpacity(opacity * percent / 100.0);
    painter.fillRect(rect, brush);
    painter.setOpacity(opacity);
}

// The eight outer slices of one state's column; the centre is left to fill, gradient and pattern.
void paintBorder(QPainter& painter, const QRect& rect, const QImage& image, const SkinSection& s,
                 SkinState state) {
    const int states = std::clamp(s.states, 1, std::max(1, image.width()));
    const int column = std::min(static_cast<int>(state), states - 1);
    const int w = image.width() / states;
    const int h = image.height();
    if (w <= 0 || h <= 0)
        return;
    const int m = std::min({s.borderMargin, w / 2, h / 2});
    if (m <= 0)
        return;

    // Corners keep their size in logical pixels, shrunk only when the rectangle is too small;
    // at an uneven scale the margin is snapped to whole device pixels so no seam blends.
    const qreal scale = deviceScale(painter);
    auto snap = [scale](qreal v) { return scale > 0 ? std::round(v * scale) / scale : v; };
    const QRectF r(rect);
    const qreal tx = snap(std::min<qreal>(m, r.width() / 2));
    const qreal ty = snap(std::min<qreal>(m, r.height() / 2));

    const qreal sx[4] = {qreal(column * w), qreal(column * w + m), qreal(column * w + w - m),
                         qreal(column * w + w)};
    const qreal sy[4] = {0, qreal(m), qreal(h - m), qreal(h)};
    const qreal dx[4] = {r.left(), r.left() + tx, r.left() + r.width() - tx, r.left() + r.width()};
    const qreal dy[4] = {r.top(), r.top() + ty, r.top() + r.height() - ty, r.top() + r.height()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1)
                continue;
            const QRectF target(QPointF(dx[col], dy[row]), QPointF(dx[col + 1], dy[row + 1]));
            const QRectF source(QPointF(sx[col], sy[row]), QPointF(sx[col + 1], sy[row + 1]));
            if (target.width() > 0 && target.height() > 0 && source.width() > 0 &&
                source.height() > 0)
                painter.drawImage(target, image, source);
        }
    }
}

} // namespace

void paintSkinSection(QPainter& painter, const QRect& rect, const Skin& skin,
                      const SkinSection& section, SkinState state) {
    if (rect.isEmpty())
        return;
    const bool hot = state != SkinState::Normal;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, needsSmoothing(painter));

    if (section.transparency < 100) {
        const QColor fill = hot && section.hotColor.isValid() ? section.hotColor : section.color;
        if (fill.isValid())
            painter.fillRect(rect, fill);
    }
    if (section.gradientFrom.isValid() && section.gradientTo.isValid() &&
        section.gradientPercent > 0)
        paintGradient(painter, rect, section);

    const QString patternName =
        hot && !section.hotPattern.isEmpty() ? section.hotPattern : section.pattern;
    if (!patternName.isEmpty() && section.imagePercent > 0) {
        const QImage pattern = skin.image(patternName);
        if (!pattern.isNull())
            paintPattern(painter, rect, pattern, section.imagePercent);
    }
    if (!section.bordersMask.isEmpty()) {
        const QImage border = skin.image(section.bordersMask);
        if (!border.isNull())
            paintBorder(painter, rect, border, section, state);
    }
    painter.restore();
}
