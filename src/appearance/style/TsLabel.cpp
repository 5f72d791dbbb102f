/*
 * Draws a caption in one colour, chosen by effectiveColor. The label puts that colour into its
 * palette as window text, and the paint event reads it back through the style. The colour is taken
 * again at polish, at each skin change and, for labels directly inside a TsPanel, whenever the
 * panel's section changes.
 */
#include "appearance/style/TsLabel.h"

#include "appearance/skin/Skin.h"
#include "appearance/skin/SkinSection.h"
#include "appearance/style/SkinAccessibility.h"
#include "appearance/style/SkinPalette.h"
#include "appearance/style/SkinnedControl.h"
#include "appearance/style/TsCommonData.h"
#include "appearance/style/TsSkinStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

TsLabel::TsLabel(QWidget* parent, const QString& caption) : QWidget(parent), Caption(caption) {
    installSkinAccessibility();
    setAttribute(Qt::WA_TransparentForMouseEvents); // a press on the heading belongs to its panel
    followSkinChanges(this, [this] { takeSkinColour(); });
}

void TsLabel::takeSkinColour() {
    const QColor colour = effectiveColor();
    if (!m_paletteInputs.due(*this, {colour.rgba()}))
        return;
    QPalette palette = QApplication::palette(this);
    palette.setColor(QPalette::WindowText, colour);
    setControlPalette(this, palette);
}

QColor TsLabel::effectiveColor() const {
    const Skin* skin = skinOf(this);
    // Its own FontColor wins when skin colours are switched off or no skin style is active.
    if (!UseSkinColor || skin == nullptr)
        return FontColor;
    // A parent that is not a SkinnedControl, or that has no section, falls through to the skin's
    // global font colour.
    if (const auto* panel = dynamic_cast<const SkinnedControl*>(parentWidget());
        panel != nullptr && panel->skinData().section() != nullptr)
        return panel->skinData().section()->fontColor;
    return skin->global().fontColor;
}

// Its own colour may have been given after it was made; by the time it is polished it holds.
bool TsLabel::event(QEvent* event) {
    const bool handled = QWidget::event(event); // marks the label polished
    if (event->type() == QEvent::Polish)
        takeSkinColour();
    return handled;
}

void TsLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Single line only, so a caption is never wrapped; the style is given isEnabled to draw a
    // greyed caption.
    style()->drawItemText(&painter, rect(), int(Alignment) | Qt::TextSingleLine, palette(),
                          isEnabled(), Caption, QPalette::WindowText);
}
