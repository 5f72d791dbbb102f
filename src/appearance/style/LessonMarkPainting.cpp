/*
 * Paints over an already painted cell: a mark for the lesson now or next, and a light for the
 * hovered cell. paintLessonMark uses the skin's own mark section when it has border art. Otherwise
 * it picks an ink, falling back to the selection, menu item and cell colours, and pushes that ink
 * to a set contrast against the cell's fill. It then draws with plain fills, so the lines stay on
 * whole pixels.
 */
#include "appearance/style/LessonMarkPainting.h"

#include "appearance/skin/Skin.h"
#include "appearance/skin/SkinPainter.h"
#include "appearance/skin/SkinSection.h"
#include "appearance/style/SkinColours.h"
#include "appearance/style/SkinPalette.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Any mark other than Now picks LESSONNEXT. paintLessonMark returns on None before it gets here.
const SkinSection* markSection(const Skin& skin, LessonMark mark) {
    return skin.section(mark == LessonMark::Now ? QStringLiteral("LESSONNOW")
                                                : QStringLiteral("LESSONNEXT"));
}

// The colour a skin without a mark section of its own marks lessons in.
QColor fallbackInk(const Skin& skin, const SkinSection& cell) {
    const SkinSection* selection = skin.section(QStringLiteral("SELECTION"));
    const SkinSection* menuItem = skin.section(QStringLiteral("MENUITEM"));
    // Takes the first valid colour in this order; black when the skin gives none.
    return firstValid({selection ? selection->color : QColor(),
                       menuItem ? menuItem->hotColor : QColor(), cell.fontColor},
                      QColor(Qt::black));
}

// Four strips rather than a stroked pen: they stay on whole pixels at any whole scale.
void solidFrame(QPainter& painter, const QRect& r, int width, const QColor& ink) {
    // The four strips overlap at the corners. For a rect 100 wide and a width of 2, the top strip
    // is 100×2 and the bottom one covers the last two rows.
    painter.fillRect(QRect(r.left(), r.top(), r.width(), width), ink);
    painter.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), ink);
    painter.fillRect(QRect(r.left(), r.top(), width, r.height()), ink);
    painter.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), ink);
}

void dashedFrame(QPainter& painter, const QRect& r, const QColor& ink) {
    constexpr int dash = 4;
    constexpr int step = 6;
    // Dashes are 4 pixels on and 2 off, and the last dash is cut at the edge. From 0 to 9 that
    // gives dashes at 0–3 and 6–9.
    for (int x = r.left(); x <= r.right(); x += step) {
        const int w = std::min(dash, r.right() - x + 1);
        painter.fillRect(QRect(x, r.top(), w, 1), ink);
        painter.fillRect(QRect(x, r.bottom(), w, 1), ink);
    }
    for (int y = r.top(); y <= r.bottom(); y += step) {
        const int h = std::min(dash, r.bottom() - y + 1);
        painter.fillRect(QRect(r.left(), y, 1, h), ink);
        painter.fillRect(QRect(r.right(), y, 1, h), ink);
    }
}

// "▸" in the middle of the band: the lesson now is told by a shape, not by a colour alone.
void pointer(QPainter& painter, const QRect& band, const QColor& ink) {
    const QPointF c = QRectF(band).center();
    // The triangle is 3.2×half high and 2×half wide, sized to fit the band. A band 10×40 gives
    // half ≈2.94, so about 5.9 wide and 9.4 high.
    const qreal half = std::min(band.width() / 3.4, band.height() / 4.5);
    QPainterPath path;
    path.moveTo(c.x() - half * 0.8, c.y() - half * 1.6);
    path.lineTo(c.x() + half * 1.2, c.y());
    path.lineTo(c.x() - half * 0.8, c.y() + half * 1.6);
    path.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, ink);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

void paintLessonMark(QPainter& painter, const QRect& rect, const Skin& skin,
                     const SkinSection& cell, LessonMark mark, int inset) {
    if (mark == LessonMark::None)
        return;
    const QRect r = rect.adjusted(inset, inset, -inset, -inset);
    // A cell under 4 pixels each way after the inset gets no mark.
    if (r.width() < 4 || r.height() < 4)
        return;
    const SkinSection* own = markSection(skin, mark);
    // Border art is used only when it is named and the skin holds a loadable image; otherwise the
    // mark is drawn.
    if (own != nullptr && !own->bordersMask.isEmpty() && !skin.image(own->bordersMask).isNull()) {
        paintSkinSection(painter, r, skin, *own);
        return;
    }
    const QColor fill = firstValid({sectionFill(cell, skin)}, QColor(Qt::white));
    QColor ink = own != nullptr ? own->color : QColor();
    // A COLOR given by the skin is used as it is. Only the fallback ink for the next lesson is
    // mixed with the fill, to make it lighter.
    if (!ink.isValid()) {
        ink = fallbackInk(skin, cell);
        if (mark == LessonMark::Next)
            ink = blend(ink, fill, 0.35);
    }
    // Whatever the skin asks for, the marks stay readable against the cell, also in greyscale.
    ink = withContrast(ink, fill, mark == LessonMark::Now ? LessonNowContrast : LessonNextContrast);
    painter.save();
    if (mark == LessonMark::Now) {
        QColor tint = ink;
        // A 14 % tint, inset by two pixels so that it lies inside the solid frame.
        tint.setAlphaF(0.14f);
        painter.fillRect(r.adjusted(2, 2, -2, -2), tint);
        solidFrame(painter, r, 2, ink);
        // The band is at most 10 pixels wide, and half the mark's width on narrow cells: a mark 16
        // wide gets a band of 8.
        const QRect band(r.left(), r.top(), std::min(LessonNowBandWidth, r.width() / 2),
                         r.height());
        painter.fillRect(band, ink);
        // The pointer takes the fill's colour, pushed to contrast against the band's ink, so the
        // shape shows on the band.
        pointer(painter, band, withContrast(fill, ink, LessonNowContrast));
    } else {
        // Inside the cell's own edge line, where it reads against the fill in every skin.
        dashedFrame(painter, r.adjusted(1, 1, -1, -1), ink);
    }
    painter.restore();
}

void paintHoverLight(QPainter& painter, const QRect& rect, const SkinSection& cell) {
    QColor light = firstValid({cell.hotColor}, QColor(Qt::white));
    // Half opacity. The one-pixel inset leaves the cell's edge line as it was.
    light.setAlphaF(0.5f);
    painter.fillRect(rect.adjusted(1, 1, -1, -1), light);
}
