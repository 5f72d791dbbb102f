#include "appearance/style/TsPanel.h"

#include "appearance/TsSkinManager.h"
#include "appearance/style/SkinAccessibility.h"

#include <QMouseEvent>

TsPanel::TsPanel(QWidget* parent, const QString& section)
    : QWidget(parent), SkinData(this, section) {
    installSkinAccessibility();
    setAttribute(Qt::WA_StyledBackground); // the style paints the section as the background
    TsSkinManager::connectControl(this, [this] { SkinData.refresh(); });
}

void TsPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
