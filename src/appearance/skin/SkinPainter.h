#pragma once

#include <QRect>

class QPainter;
class Skin;
struct SkinSection;

enum class SkinState { Normal, Hot, Pressed };

// Draws a section's surface (fill, gradient, pattern, border image) into a rectangle.
void paintSkinSection(QPainter& painter, const QRect& rect, const Skin& skin,
                      const SkinSection& section, SkinState state = SkinState::Normal);
