#include "appearance/style/TsCommonData.h"

#include "appearance/TsSkinManager.h"
#include "appearance/skin/Skin.h"
#include "appearance/style/SkinPalette.h"

#include <QWidget>

namespace {
QString heldName(const QString& name) {
    return name.isEmpty() ? QStringLiteral("UNKNOWN") : name.toUpper();
}
} // namespace

TsCommonData::TsCommonData(QWidget* control, const QString& section)
    : m_control(control), m_sectionName(heldName(section)) {
    lookUp();
}

void TsCommonData::setSkinSection(const QString& name) {
    if (name == m_sectionName)
        return;
    m_sectionName = heldName(name);
    lookUp();
    if (m_control->parentWidget() != nullptr) {
        applySkinPalette(m_control);
        m_control->update();
        for (QWidget* child : m_control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            applySkinPalette(child); // labels take their colour from this section
    }
}

void TsCommonData::refresh() {
    lookUp();
    applySkinPalette(m_control);
    m_control->update();
}

void TsCommonData::lookUp() {
    m_skin = TsSkinManager::skinInForce();
    m_section = m_skin != nullptr ? m_skin->section(m_sectionName) : nullptr;
    m_everSkinned = m_everSkinned || m_skin != nullptr;
}
