/*
 * Computes the sRGB relative luminance of colours and the contrast ratio between two of them, and
 * moves a text colour towards black or white until it meets a required ratio against a background.
 */
#include "appearance/style/SkinColours.h"

#include <algorithm>
#include <cmath>

namespace {
double linear(double channel) {
    // Undoes the sRGB transfer curve on a 0–1 channel: for example, 0.5 becomes about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}
} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor withContrast(const QColor& ink, const QColor& background, double minRatio) {
    if (!ink.isValid() || !background.isValid() || contrastRatio(ink, background) >= minRatio)
        return ink;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // Picks whichever extreme contrasts more with the background, so the search moves away from
    // it; black wins a tie.
    const QColor towards =
        contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
    // Twenty steps are finer than the eye tells apart at these sizes.
    for (int step = 1; step <= 20; ++step) {
        const QColor moved = blend(ink, towards, step / 20.0);
        if (contrastRatio(moved, background) >= minRatio)
            return moved;
    }
    // Reached only when every step falls short; step 20 already blends fully to towards, so this
    // returns the same extreme.
    return towards;
}
