/*
 * Paints the timetable with QPainter onto one landscape A4 PDF page. writeTimetablePdf() sets up
 * the writer, picks the rows and splits the page into one block per week. drawWeek() lays each
 * block out through WeekLayout and draws the heading, then each row's number, bell times and day
 * cells, then the rules on top. Cell text goes through drawWrapped(), which shrinks the font until
 * wrap() reports that the text fits. Lengths are device units, converted from millimetres by the
 * mm factor.
 */
#include "app/export/TimetablePdf.h"

#include "app/ClockTitle.h"
#include "app/SchoolDays.h"
#include "app/Timetable.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <vector>

namespace {

const QColor InkColour(0, 0, 0);
const QColor RuleColour(170, 170, 170);
const QColor HeadingFill(236, 236, 236);

constexpr qreal MarginMm = 12;
constexpr qreal CellPaddingMm = 1.6;
constexpr qreal TextPointSize = 11;
// This is the floor of drawWrapped()'s shrinking: text still too long at 7 pt is cut instead.
constexpr qreal MinTextPointSize = 7;
constexpr qreal HeadingPointSize = 12;
constexpr qreal TimePointSize = 9;
constexpr qreal WeekCaptionPointSize = 14;

QString lessonTimeText(const LessonTime& time) {
    return formatClock(time.start) + QStringLiteral("–") + formatClock(time.end);
}

// The lines text takes in width at the painter's font: each (start, length), wrapped at word
// boundaries, or anywhere inside a word too long for a line; at most maxLines, with whether text
// was left over.
struct WrappedText {
    std::vector<std::pair<int, int>> lines;
    bool cut = false;
};

// Lines are created one at a time at the given width. The first line beyond maxLines sets cut and
// stops the loop, so a text filling exactly maxLines lines is not cut.
WrappedText wrap(const QString& text, const QFont& font, QPaintDevice* device, qreal width,
                 int maxLines) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(text, font, device);
    layout.setTextOption(option);
    layout.beginLayout();
    WrappedText wrapped;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The extra line is laid out before it is rejected, because its existence is what shows
        // that text was left over.
        if (static_cast<int>(wrapped.lines.size()) == maxLines) {
            wrapped.cut = true;
            break;
        }
        wrapped.lines.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return wrapped;
}

// Draws text into rect, centred, wrapped onto as many lines as the cell holds; a text too long
// for the cell at the body's size is set smaller, down to a size still easy to read, and only
// then cut, its last line ending in "…".
void drawWrapped(QPainter& painter, const QRectF& rect, const QString& text) {
    if (text.isEmpty())
        return;
    QFont font = painter.font();
    WrappedText wrapped;
    qreal lineHeight = 0;
    for (qreal size = TextPointSize;; size -= 0.5) {
        font.setPointSizeF(size);
        lineHeight = QFontMetricsF(font, painter.device()).height();
        // The 0.01 keeps a cell exactly n lines tall from rounding down to n−1. At least one line
        // is allowed even in a cell shorter than a line.
        const int maxLines = std::max(1, static_cast<int>((rect.height() + 0.01) / lineHeight));
        wrapped = wrap(text, font, painter.device(), rect.width(), maxLines);
        if (!wrapped.cut || size <= MinTextPointSize)
            break;
    }
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const auto& lines = wrapped.lines;
    const qreal top = rect.top() + (rect.height() - lines.size() * lineHeight) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QString piece = text.mid(lines[i].first, lines[i].second);
        // The cut line takes all the rest of the text from that line on, whitespace collapsed and
        // "…" appended. It is elided on the right to the cell's width, so it ends in an ellipsis
        // either way.
        if (i + 1 == lines.size() && wrapped.cut)
            piece = metrics.elidedText(text.mid(lines[i].first).simplified() + QStringLiteral("…"),
                                       Qt::ElideRight, rect.width());
        const QRectF lineRect(rect.left(), top + i * lineHeight, rect.width(), lineHeight);
        // trimmed() drops the spaces left at the wrap points, which would otherwise shift the
        // centred lines.
        painter.drawText(lineRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                         piece.trimmed());
    }
}

// area is one week's table including its heading row. lessons holds the shown lesson numbers, one
// row each, in order.
struct Grid {
    QRectF area;
    qreal lessonColumnWidth = 0;
    std::vector<int> lessons;
};

// Where the parts of one week's table lie on the page.
struct WeekLayout {
    // Only a reference is held, so a WeekLayout must not outlive its Grid; drawWeek() keeps both
    // within one call.
    const Grid& grid;
    qreal headingHeight = 0;
    qreal dayWidth = 0;
    qreal rowHeight = 0;
    qreal padding = 0;

    // The day columns share evenly the width the lesson column leaves, and the rows share the
    // height the 9 mm heading leaves.
    WeekLayout(const Grid& grid_, qreal mm)
        : grid(grid_), headingHeight(9 * mm),
          dayWidth((grid_.area.width() - grid_.lessonColumnWidth) / SchoolDayCount),
          rowHeight((grid_.area.height() - headingHeight) /
                    static_cast<qreal>(grid_.lessons.size())),
          padding(CellPaddingMm * mm) {}

    qreal columnLeft(int day) const {
        return grid.area.left() + grid.lessonColumnWidth + day * dayWidth;
    }
    // rowTop(lessons.size()) is the table's bottom edge, which drawRules() uses for the last
    // horizontal rule.
    qreal rowTop(std::size_t row) const {
        return grid.area.top() + headingHeight + row * rowHeight;
    }
};

struct RowFonts {
    QFont number, time, body;
};

RowFonts rowFonts(const QFont& face) {
    RowFonts fonts{face, face, face};
    fonts.number.setBold(true);
    fonts.number.setPointSizeF(TextPointSize);
    fonts.time.setBold(false);
    fonts.time.setPointSizeF(TimePointSize);
    fonts.body.setBold(false);
    fonts.body.setPointSizeF(TextPointSize);
    return fonts;
}

void drawHeadings(QPainter& painter, const WeekLayout& layout, const QFont& face) {
    const Grid& grid = layout.grid;
    painter.fillRect(
        QRectF(grid.area.left(), grid.area.top(), grid.area.width(), layout.headingHeight),
        HeadingFill);
    QFont heading = face;
    heading.setBold(true);
    heading.setPointSizeF(HeadingPointSize);
    painter.setFont(heading);
    painter.setPen(InkColour);
    for (int day = 0; day < SchoolDayCount; ++day) {
        const QRectF cell(layout.columnLeft(day), grid.area.top(), layout.dayWidth,
                          layout.headingHeight);
        painter.drawText(cell, Qt::AlignCenter, DayNames(SchoolDays[day].dayOfWeek));
    }
}

// The lesson's number, and its times where the bell schedule has them.
void drawLessonNumber(QPainter& painter, const WeekLayout& layout, const RowFonts& fonts,
                      int lesson, const std::optional<LessonTime>& bell, qreal top) {
    const qreal padding = layout.padding;
    const qreal rowHeight = layout.rowHeight;
    const QRectF numberCell(layout.grid.area.left() + padding, top,
                            layout.grid.lessonColumnWidth - 2 * padding, rowHeight);
    painter.setFont(fonts.number);
    // Without bell times the number is centred in the narrow column. With them it is right-aligned
    // in a box as wide as "00.", so one- and two-digit numbers line up on the dot, and the times
    // follow on the right.
    if (!bell) {
        painter.drawText(numberCell, Qt::AlignCenter, QStringLiteral("%1.").arg(lesson));
        return;
    }
    const QFontMetricsF numberMetrics(fonts.number, painter.device());
    const QRectF numberPart(numberCell.left(), numberCell.top(),
                            numberMetrics.horizontalAdvance(QStringLiteral("00.")), rowHeight);
    painter.drawText(numberPart, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("%1.").arg(lesson));
    painter.setFont(fonts.time);
    const QRectF timePart(numberPart.right() + padding, top,
                          numberCell.right() - numberPart.right() - padding, rowHeight);
    painter.drawText(timePart, Qt::AlignLeft | Qt::AlignVCenter, lessonTimeText(*bell));
}

void drawLessonRow(QPainter& painter, const Timetable& timetable, Week week,
                   const WeekLayout& layout, const RowFonts& fonts, std::size_t row) {
    const int lesson = layout.grid.lessons[row];
    const qreal top = layout.rowTop(row);
    // Bell times are looked up by lesson number, not by row, since rows skip the lessons the
    // window hides.
    drawLessonNumber(painter, layout, fonts, lesson, timetable.bells.lessons[lesson], top);
    const qreal padding = layout.padding;
    painter.setFont(fonts.body);
    for (int day = 0; day < SchoolDayCount; ++day) {
        const QRectF cell(layout.columnLeft(day), top, layout.dayWidth, layout.rowHeight);
        // The font is reset for each cell because drawWrapped() leaves the painter at whatever
        // size it shrank to in the previous cell.
        painter.setFont(fonts.body);
        drawWrapped(painter, cell.adjusted(padding, padding / 2, -padding, -padding / 2),
                    timetable.text(week, day, lesson).trimmed());
    }
}

// The rules last, over the heading's fill.
void drawRules(QPainter& painter, const WeekLayout& layout, qreal mm) {
    // Draws the frame, a line under the heading and under each row, and a line at each day
    // column's left edge. The first of these separates the lesson column.
    const Grid& grid = layout.grid;
    QPen rule(RuleColour);
    rule.setWidthF(0.25 * mm);
    painter.setPen(rule);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(grid.area);
    for (std::size_t row = 0; row <= grid.lessons.size(); ++row) {
        const qreal y = layout.rowTop(row);
        painter.drawLine(QPointF(grid.area.left(), y), QPointF(grid.area.right(), y));
    }
    for (int day = 0; day < SchoolDayCount; ++day) {
        const qreal x = layout.columnLeft(day);
        painter.drawLine(QPointF(x, grid.area.top()), QPointF(x, grid.area.bottom()));
    }
}

void drawWeek(QPainter& painter, const Timetable& timetable, Week week, const Grid& grid,
              const QFont& face, qreal mm) {
    const WeekLayout layout(grid, mm);
    drawHeadings(painter, layout, face);
    const RowFonts fonts = rowFonts(face);
    for (std::size_t row = 0; row < grid.lessons.size(); ++row)
        drawLessonRow(painter, timetable, week, layout, fonts, row);
    drawRules(painter, layout, mm);
}

} // namespace

void writeTimetablePdf(QIODevice& device, const Timetable& timetable, const QFont& windowFace) {
    // Letters one by one, no ligatures: "fi" set as one glyph would be found by no search for
    // "fizika" and copied out as another character. A letter spacing turns them
    // off; half a device pixel at the writer's resolution cannot be seen.
    QFont face = windowFace;
    face.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("Kvaltor"));
    writer.setTitle(QStringLiteral("Órarend"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                     QPageLayout::Millimeter));
    QPainter painter(&writer);
    // The writer's dots per inch become device units per millimetre. At 1200 dpi, for example,
    // 1200 / 25.4 ≈ 47.24.
    const qreal mm = writer.resolution() / 25.4;
    // The writer's width and height exclude the margins, and the painter's origin is at the
    // margin's corner, so page is the printable area.
    const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));

    Grid grid;
    for (int lesson = FirstLessonNumber; lesson <= LastLessonNumber; ++lesson) {
        if (timetable.showsLesson(lesson))
            grid.lessons.push_back(lesson);
    }
    // The lesson column is 14 mm for the number alone and 34 mm when bell times sit beside it.
    grid.lessonColumnWidth = (timetable.bells.isEmpty() ? 14 : 34) * mm;

    const int weeks = timetable.twoWeeks ? WeekCount : 1;
    const qreal captionHeight = timetable.twoWeeks ? 9 * mm : 0;
    const qreal gap = timetable.twoWeeks ? 6 * mm : 0;
    // With two weeks and a page height H, each block is (H − 6 mm) / 2 tall and begins with a 9 mm
    // caption. With one week the single block fills the page without a caption.
    const qreal blockHeight = (page.height() - (weeks - 1) * gap) / weeks;
    QFont caption = face;
    caption.setBold(true);
    caption.setPointSizeF(WeekCaptionPointSize);
    for (int w = 0; w < weeks; ++w) {
        const qreal top = page.top() + w * (blockHeight + gap);
        if (timetable.twoWeeks) {
            painter.setFont(caption);
            painter.setPen(InkColour);
            painter.drawText(QRectF(page.left(), top, page.width(), captionHeight),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             w == 0 ? QStringLiteral("A hét") : QStringLiteral("B hét"));
        }
        grid.area =
            QRectF(page.left(), top + captionHeight, page.width(), blockHeight - captionHeight);
        // The block index is cast to Week, in the same order as the captions "A hét" and "B hét".
        drawWeek(painter, timetable, static_cast<Week>(w), grid, face, mm);
    }
}
