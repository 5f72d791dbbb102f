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
        if (i + 1 == lines.size() && wrapped.cut)
            piece = metrics.elidedText(text.mid(lines[i].first).simplified() + QStringLiteral("…"),
                                       Qt::ElideRight, rect.width());
        const QRectF lineRect(rect.left(), top + i * lineHeight, rect.width(), lineHeight);
        painter.drawText(lineRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                         piece.trimmed());
    }
}

struct Grid {
    QRectF area;
    qreal lessonColumnWidth = 0;
    std::vector<int> lessons;
};

void drawWeek(QPainter& painter, const Timetable& timetable, Week week, const Grid& grid,
              const QFont& face, qreal mm) {
    const qreal headingHeight = 9 * mm;
    const qreal dayWidth = (grid.area.width() - grid.lessonColumnWidth) / SchoolDayCount;
    const qreal rowHeight =
        (grid.area.height() - headingHeight) / static_cast<qreal>(grid.lessons.size());
    const qreal padding = CellPaddingMm * mm;
    auto columnLeft = [&](int day) {
        return grid.area.left() + grid.lessonColumnWidth + day * dayWidth;
    };

    painter.fillRect(QRectF(grid.area.left(), grid.area.top(), grid.area.width(), headingHeight),
                     HeadingFill);

    QFont heading = face;
    heading.setBold(true);
    heading.setPointSizeF(HeadingPointSize);
    painter.setFont(heading);
    painter.setPen(InkColour);
    for (int day = 0; day < SchoolDayCount; ++day) {
        const QRectF cell(columnLeft(day), grid.area.top(), dayWidth, headingHeight);
        painter.drawText(cell, Qt::AlignCenter, DayNames(SchoolDays[day].dayOfWeek));
    }

    QFont number = face;
    number.setBold(true);
    number.setPointSizeF(TextPointSize);
    QFont time = face;
    time.setBold(false);
    time.setPointSizeF(TimePointSize);
    QFont body = face;
    body.setBold(false);
    body.setPointSizeF(TextPointSize);
    for (std::size_t row = 0; row < grid.lessons.size(); ++row) {
        const int lesson = grid.lessons[row];
        const qreal top = grid.area.top() + headingHeight + row * rowHeight;
        const QRectF numberCell(grid.area.left() + padding, top,
                                grid.lessonColumnWidth - 2 * padding, rowHeight);
        const std::optional<LessonTime>& bell = timetable.bells.lessons[lesson];
        painter.setFont(number);
        if (bell) {
            const QFontMetricsF numberMetrics(number, painter.device());
            const QRectF numberPart(numberCell.left(), numberCell.top(),
                                    numberMetrics.horizontalAdvance(QStringLiteral("00.")),
                                    rowHeight);
            painter.drawText(numberPart, Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("%1.").arg(lesson));
            painter.setFont(time);
            const QRectF timePart(numberPart.right() + padding, top,
                                  numberCell.right() - numberPart.right() - padding, rowHeight);
            painter.drawText(timePart, Qt::AlignLeft | Qt::AlignVCenter, lessonTimeText(*bell));
        } else {
            painter.drawText(numberCell, Qt::AlignCenter, QStringLiteral("%1.").arg(lesson));
        }
        painter.setFont(body);
        for (int day = 0; day < SchoolDayCount; ++day) {
            const QRectF cell(columnLeft(day), top, dayWidth, rowHeight);
            painter.setFont(body);
            drawWrapped(painter, cell.adjusted(padding, padding / 2, -padding, -padding / 2),
                        timetable.text(week, day, lesson).trimmed());
        }
    }

    // The rules last, over the heading's fill.
    QPen rule(RuleColour);
    rule.setWidthF(0.25 * mm);
    painter.setPen(rule);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(grid.area);
    for (std::size_t row = 0; row <= grid.lessons.size(); ++row) {
        const qreal y = grid.area.top() + headingHeight + row * rowHeight;
        painter.drawLine(QPointF(grid.area.left(), y), QPointF(grid.area.right(), y));
    }
    for (int day = 0; day < SchoolDayCount; ++day) {
        const qreal x = columnLeft(day);
        painter.drawLine(QPointF(x, grid.area.top()), QPointF(x, grid.area.bottom()));
    }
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
    const qreal mm = writer.resolution() / 25.4;
    const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));

    Grid grid;
    for (int lesson = FirstLessonNumber; lesson <= LastLessonNumber; ++lesson) {
        if (timetable.showsLesson(lesson))
            grid.lessons.push_back(lesson);
    }
    grid.lessonColumnWidth = (timetable.bells.isEmpty() ? 14 : 34) * mm;

    const int weeks = timetable.twoWeeks ? WeekCount : 1;
    const qreal captionHeight = timetable.twoWeeks ? 9 * mm : 0;
    const qreal gap = timetable.twoWeeks ? 6 * mm : 0;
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
        drawWeek(painter, timetable, static_cast<Week>(w), grid, face, mm);
    }
}
