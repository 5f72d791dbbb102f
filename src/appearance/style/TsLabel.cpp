#include "appearance/style/TsLabel.h"

#include "appearance/TsSkinManager.h"
#include "appearance/skin/Skin.h"
#include "appearance/style/SkinAccessibility.h"
#include "appearance/style/SkinPalette.h"
#include "appearance/style/TsPanel.h"

#include <QPainter>
#include <QStyle>

TsLabel::TsLabel(QWidget* parent, const QString& caption) : QWidget(parent), Caption(caption) {
    installSkinAccessibility();
    setAttribute(Qt::WA_TransparentForMouseEvents); // a press on the heading belongs to its panel
    TsSkinManager::connectControl(this, [this] { applySkinPalette(this); });
}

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
    style()->drawItemText(&painter, rect(), int(Alignment) | Qt::TextSingleLine, palette(),
                          isEnabled(), Caption, QPalette::WindowText);
}
