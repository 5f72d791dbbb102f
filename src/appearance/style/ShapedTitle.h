#pragma once

#include <QFont>
#include <QRect>
#include <QStaticText>
#include <QString>

class QPainter;

// A one-line title shaped for drawing, in two parts: the head that stayed the same since the
// last text (up to a blank), and the rest. A clock's title changes only at its end once a second:
// the head is shaped once, the few changed characters at every tick, and only they need drawing
// again. The parts are placed where the whole text would put them.
class ShapedTitle final {
public:
    // Returns whether the head was kept from the last text.
    bool setText(const QString& text, const QFont& font);

    const QString& text() const { return m_text; }
    // The width of the whole text, in whole pixels.
    int width() const;
    qreal height() const;
    // Where the changed part begins, from the left of the text.
    qreal tailLeft() const { return m_headAdvance; }

    // Draws the text with its left at `left`, leaving out a head that `exposed` does not reach.
    void draw(QPainter& painter, const QPointF& left, const QRect& exposed) const;

private:
    QString m_text;
    QFont m_font;
    QString m_headText;
    QStaticText m_head;
    qreal m_headAdvance = 0;
    QStaticText m_tail;
};
