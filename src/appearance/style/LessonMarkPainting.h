#pragma once

#include "appearance/style/LessonMark.h"

#include <QRect>

class QPainter;
class Skin;
struct SkinSection;

// The looks a cell takes over its section's own, painted after the section.
//
// A marked lesson: the skin's section "LESSONNOW" or "LESSONNEXT". One with a border image
// (BORDERSMASK) is painted as it is, over the cell. Otherwise the marks are drawn in the
// section's COLOR, made darker or lighter where needed to stand out from the cell's fill. The
// lesson now is the cell a pupil looks for from across the room: a filled band down its left
// side with a "▸" in it, a solid frame two pixels wide and a light tint, at least 4.5:1 against
// the cell. The next one is lighter: a dashed frame one pixel wide inside the cell's edge, at
// least 3:1. Neither looks like the focus frame, which is the cell's own border in its hot state.
// A skin without the sections gets the same marks in its selection colour, the next one lighter.
// inset keeps a cell's focus frame visible outside the mark.
inline constexpr int LessonNowBandWidth = 10; // logical pixels; the cell's text starts after it
inline constexpr double LessonNowContrast = 4.5;
inline constexpr double LessonNextContrast = 3.0;
void paintLessonMark(QPainter& painter, const QRect& rect, const Skin& skin,
                     const SkinSection& cell, LessonMark mark, int inset);

// The cell under the mouse without the focus: lighter by the section's HOTCOLOR (white without
// one), with no frame of its own, so that it never looks like the one cell that has the focus.
void paintHoverLight(QPainter& painter, const QRect& rect, const SkinSection& cell);
