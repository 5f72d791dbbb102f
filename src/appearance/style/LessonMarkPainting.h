#pragma once

#include "appearance/style/LessonMark.h"

#include <QRect>

class QPainter;
class Skin;
struct SkinSection;

// The looks a cell takes over its section's own, painted after the section.
//
// A marked lesson: the skin's section "LESSONNOW" or "LESSONNEXT". One with a border image
// (BORDERSMASK) is painted as it is, over the cell. Otherwise a frame is drawn in the section's
// COLOR: a solid frame two pixels wide over a light tint for the lesson now, a dashed frame one
// pixel wide for the next one; the shapes tell them apart as well as the colours do. A skin
// without the sections gets the same frames in its selection colour, the next one lighter.
// inset keeps a cell's focus frame visible outside the mark.
void paintLessonMark(QPainter& painter, const QRect& rect, const Skin& skin,
                     const SkinSection& cell, LessonMark mark, int inset);

// The cell under the mouse without the focus: lighter by the section's HOTCOLOR (white without
// one), with no frame of its own, so that it never looks like the one cell that has the focus.
void paintHoverLight(QPainter& painter, const QRect& rect, const SkinSection& cell);
