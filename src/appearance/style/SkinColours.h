#pragma once

#include <QColor>
#include <initializer_list>

// The first valid colour; fallback when none is.
inline QColor firstValid(std::initializer_list<QColor> colours, const QColor& fallback = {}) {
    for (const QColor& colour : colours)
        if (colour.isValid())
            return colour;
    return fallback;
}

// A colour the given amount of the way from one colour to another (0: from, 1: to).
inline QColor blend(const QColor& from, const QColor& to, qreal amount) {
    auto mix = [amount](int a, int b) { return qRound(a + (b - a) * amount); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

// The contrast of two colours as readers' guidelines measure it: (L1 + 0.05) / (L2 + 0.05) of
// their relative luminances, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// ink, or the colour nearest it towards black or white (whichever lies farther from the
// background) that stands at least minRatio against background.
QColor withContrast(const QColor& ink, const QColor& background, double minRatio);
