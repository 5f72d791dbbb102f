/*
 * Draws the fixed-size marks, about 8 pixels across, around the centre of the given rectangle.
 */
#include "appearance/SkinMarks.h"

#include <QPainter>
#include <QPainterPath>

void paintCheckMark(QPainter& painter, const QRect& area, const QColor& ink) {
    const QPointF c = QRectF(area).center();
    QPainterPath path;
    path.moveTo(c + QPointF(-4, 0));
    path.lineTo(c + QPointF(-1.5, 3));
    path.lineTo(c + QPointF(4, -3.5));
    // A 2-pixel pen with round caps and joins strokes the tick from (-4,0) to (-1.5,3) to
    // (4,-3.5).
    QPen pen(ink, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // save/restore keeps the caller's render hints intact.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(path, pen);
    painter.restore();
}

void paintRadioMark(QPainter& painter, const QRect& area, const QColor& ink) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // A filled disc 7 pixels across, with no outline.
    painter.drawEllipse(QRectF(area).center(), 3.5, 3.5);
    painter.restore();
}

void paintPartialMark(QPainter& painter, const QRect& area, const QColor& ink) {
    const QPointF c = QRectF(area).center();
    // A 7×2 bar; fillRect changes no painter state, so nothing needs saving.
    painter.fillRect(QRectF(c.x() - 3.5, c.y() - 1, 7, 2), ink);
}
