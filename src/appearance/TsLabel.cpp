/*
 * Draws a single-line caption in a text colour chosen at each paint, repaints on skin changes, and
 * lets mouse presses fall through to whatever lies beneath.
 */
#include "appearance/TsLabel.h"

#include "appearance/Skin.h"
#include "appearance/TsPanel.h"
#include "appearance/TsSkinManager.h"

#include <QPainter>

TsLabel::TsLabel(QWidget* parent, const QString& caption) : QWidget(parent), Caption(caption) {
    setAttribute(Qt::WA_TransparentForMouseEvents); // a press on the heading belongs to its panel
    TsSkinManager::connectControl(this, [this] { update(); });
}

// Its own FontColor wins when UseSkinColor is off or no skin is in force; otherwise the colour
// comes from a skinned TsPanel parent's section, else from the skin's global font colour.
QColor TsLabel::effectiveColor() const {
    const Skin* skin = TsSkinManager::skinInForce().get();
    if (!UseSkinColor || skin == nullptr)
        return FontColor;
    if (const auto* panel = qobject_cast<const TsPanel*>(parentWidget());
        panel != nullptr && panel->SkinData.section() != nullptr)
        return panel->SkinData.section()->fontColor;
    return skin->global().fontColor;
}

void TsLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(effectiveColor());
    painter.setFont(font());
    painter.drawText(rect(), int(Alignment) | Qt::TextSingleLine, Caption);
}
