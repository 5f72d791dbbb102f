#include "appearance/style/TsPanel.h"

#include "appearance/style/SkinAccessibility.h"
#include "appearance/style/TsLabel.h"
#include "appearance/style/TsSkinStyle.h"

#include <QMouseEvent>

TsPanel::TsPanel(QWidget* parent, const QString& section)
    : QWidget(parent), SkinData(this, section) {
    installSkinAccessibility();
    setAttribute(Qt::WA_StyledBackground); // the style paints the section as the background
    // Its labels take their colour from its section.
    SkinData.OnSectionChange = [this] {
        for (TsLabel* label : findChildren<TsLabel*>(Qt::FindDirectChildrenOnly))
            label->takeSkinColour();
    };
    followSkinChanges(this, [this] { SkinData.refresh(); });
}

void TsPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}
