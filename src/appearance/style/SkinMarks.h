#pragma once

#include <QRect>

class QColor;
class QPainter;
class Skin;

// The marks of checked menu items, check boxes and radio buttons, centred in the given rectangle
// and painted in a text colour, so they read on whatever state lies under them. Their shape comes
// from the skin's images CHECK.PNG and RADIO.PNG (only the alpha counts, drawn 16 pixels square)
// where the skin holds them; otherwise it is drawn here. skin may be nullptr.
void paintCheckMark(QPainter& painter, const QRect& area, const Skin* skin, const QColor& ink);
void paintRadioMark(QPainter& painter, const QRect& area, const Skin* skin, const QColor& ink);
// The mark of a check box that is neither on nor off.
void paintPartialMark(QPainter& painter, const QRect& area, const QColor& ink);
