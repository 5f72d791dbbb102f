/*
 * Draws check, radio and partial marks. Check and radio marks first try a skin image, used only as
 * an alpha mask tinted with the ink. Without one, they stroke or fill a small vector shape about
 * the rectangle's centre. Each function restores any painter settings it changes before returning.
 */
#include "appearance/style/SkinMarks.h"

#include "appearance/skin/Skin.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr int markSide = 16; // logical pixels; the images hold twice that for 200 %

// Paints the image's shape in the ink colour; false when the skin has no such image.
bool paintShape(QPainter& painter, const QRect& area, const Skin* skin, const QString& name,
                const QColor& ink) {
    if (skin == nullptr)
        return false;
    const QImage shape = skin->image(name);
    if (shape.isNull())
        return false;
    // The copy is premultiplied ARGB filled transparent, so SourceIn keeps only the shape's alpha.
    // Every covered pixel takes the ink, weighted by coverage, and the image's own colours are
    // lost.
    QImage tinted(shape.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        // The inner scope ends the painter on tinted before tinted is drawn below.
        QPainter tint(&tinted);
        tint.drawImage(0, 0, shape);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), ink);
    }
    // The mark is at most 16 pixels and shrinks to the area's smaller side. For example, a 12×20
    // area gives a 12×12 target centred in it, and the image is scaled smoothly into that target.
    const int side = std::min({markSide, area.width(), area.height()});
    QRectF target(0, 0, side, side);
    target.moveCenter(QRectF(area).center());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, tinted);
    painter.restore();
    return true;
}

} // namespace

void paintCheckMark(QPainter& painter, const QRect& area, const Skin* skin, const QColor& ink) {
    if (paintShape(painter, area, skin, QStringLiteral("CHECK.PNG"), ink))
        return;
    // Fallback tick: from 4 left of the centre, down to 1.5 left and 3 below, then up to 4 right
    // and 3.5 above. It is stroked 2 pixels wide with round caps and joins.
    const QPointF c = QRectF(area).center();
    QPainterPath path;
    path.moveTo(c + QPointF(-4, 0));
    path.lineTo(c + QPointF(-1.5, 3));
    path.lineTo(c + QPointF(4, -3.5));
    QPen pen(ink, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(path, pen);
    painter.restore();
}

void paintRadioMark(QPainter& painter, const QRect& area, const Skin* skin, const QColor& ink) {
    if (paintShape(painter, area, skin, QStringLiteral("RADIO.PNG"), ink))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // A dot 7 pixels across, centred in the area.
    painter.drawEllipse(QRectF(area).center(), 3.5, 3.5);
    painter.restore();
}

void paintPartialMark(QPainter& painter, const QRect& area, const QColor& ink) {
    const QPointF c = QRectF(area).center();
    // A 7×2 bar centred on the area; this mark never comes from a skin image.
    painter.fillRect(QRectF(c.x() - 3.5, c.y() - 1, 7, 2), ink);
}
