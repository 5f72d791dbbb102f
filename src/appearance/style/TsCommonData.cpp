/*
 * Keeps a control's skin section up to date. The constructor and setSkinSection store the name in
 * held form and call lookUp, which takes the skin from the control's style and the named section
 * from that skin. refresh repeats the lookup, runs OnSectionChange and repaints the control.
 */
#include "appearance/style/TsCommonData.h"

#include "appearance/skin/Skin.h"
#include "appearance/style/TsSkinStyle.h"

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
    // A control without a parent gets the new lookup but no callback and no repaint.
    if (m_control->parentWidget() != nullptr) {
        if (OnSectionChange)
            OnSectionChange();
        m_control->update();
    }
}

void TsCommonData::refresh() {
    lookUp();
    if (OnSectionChange)
        OnSectionChange();
    m_control->update();
}

void TsCommonData::lookUp() {
    const TsSkinStyle* style = skinStyleOf(m_control);
    m_skin = style != nullptr ? style->sharedSkin() : nullptr;
    m_section = m_skin != nullptr ? m_skin->section(m_sectionName) : nullptr;
    // Stays true once set, even after the skin is gone.
    m_everSkinned = m_everSkinned || m_skin != nullptr;
}
