#pragma once

#include <QRect>

class QColor;
class QPainter;

// The marks of checked menu items, check boxes and radio buttons, drawn in a text colour so they
// read on whatever section lies under them. Centred in the given rectangle.
void paintCheckMark(QPainter& painter, const QRect& area, const QColor& ink);
void paintRadioMark(QPainter& painter, const QRect& area, const QColor& ink);
// The mark of a check box that is neither on nor off.
void paintPartialMark(QPainter& painter, const QRect& area, const QColor& ink);
