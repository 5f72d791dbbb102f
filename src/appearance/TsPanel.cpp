/*
 * Paints its skin section over its whole rectangle, or fills with the palette's button brush when
 * it has no section, and refreshes its skin data on skin changes.
 */
#include "appearance/TsPanel.h"

#include "appearance/SkinPainter.h"
#include "appearance/TsSkinManager.h"

#include <QMouseEvent>
#include <QPainter>

TsPanel::TsPanel(QWidget* parent, const QString& section)
    : QWidget(parent), SkinData(this, section) {
    TsSkinManager::connectControl(this, [this] { SkinData.refresh(); });
}

void TsPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (SkinData.section() != nullptr)
        paintSkinSection(painter, rect(), *SkinData.skin(), *SkinData.section());
    else
        painter.fillRect(rect(), palette().button());
}

// An accepted press stops here instead of travelling on to the parent widget.
void TsPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
