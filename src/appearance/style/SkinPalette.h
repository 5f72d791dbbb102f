#pragma once

class QWidget;

// Gives a widget the text and background colours of its section in the skin in force (see
// SkinLook.h), or takes them back when it has none. Called when a widget is polished, when a skin
// is applied and when a control's section changes; never while painting. A palette that would
// not change is not set again, so a repeated call costs no repaint.
void applySkinPalette(QWidget* widget);
