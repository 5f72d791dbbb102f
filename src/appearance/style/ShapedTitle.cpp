#include "appearance/style/ShapedTitle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace {
// The old and the new text alike up to and including a blank: where the new one may be cut
// without changing how either side is shaped (no kerning reaches across a blank).
qsizetype keptHeadLength(const QString& before, const QString& after) {
    qsizetype same = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (same < shorter && before[same] == after[same])
        ++same;
    const qsizetype blank = same > 0 ? after.lastIndexOf(u' ', same - 1) : -1;
    return blank + 1;
}

void prepare(QStaticText& shaped, const QString& text, const QFont& font) {
    shaped.setText(text);
    shaped.setTextFormat(Qt::PlainText);
    shaped.prepare(QTransform(), font);
}
} // namespace

bool ShapedTitle::setText(const QString& text, const QFont& font) {
    // Laid out again for another reason (a new skin): the parts stay as they are.
    if (text == m_text && font == m_font)
        return true;
    const QString head = text.left(keptHeadLength(m_text, text));
    const bool kept = head == m_headText && font == m_font;
    m_text = text;
    if (!kept) {
        m_font = font;
        m_headText = head;
        prepare(m_head, head, font);
        // The advance counts the closing blank, which the drawn width of the head does not.
        m_headAdvance = QFontMetricsF(font).horizontalAdvance(head);
    }
    prepare(m_tail, text.mid(head.size()), font);
    return kept;
}

int ShapedTitle::width() const {
    return qCeil(m_headAdvance + m_tail.size().width());
}

qreal ShapedTitle::height() const {
    return std::max(m_head.size().height(), m_tail.size().height());
}

void ShapedTitle::draw(QPainter& painter, const QPointF& left, const QRect& exposed) const {
    if (!m_headText.isEmpty() && exposed.left() < left.x() + m_headAdvance)
        painter.drawStaticText(left, m_head);
    painter.drawStaticText(left + QPointF(m_headAdvance, 0), m_tail);
}
