#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class Skin;
struct SkinSection;

// A skinned control's link to the skin in force, through the style the control is drawn with: the
// name of its section and the section itself.
class TsCommonData final {
public:
    TsCommonData(QWidget* control, const QString& section);

    const QString& SkinSection() const { return m_sectionName; }
    // An unchanged name does nothing (no lookup, no repaint). Names are held in upper case, an
    // empty one as "UNKNOWN"; a name the skin lacks leaves the control drawn plain.
    void setSkinSection(const QString& name);

    // The section in force, or nullptr when no skin is active or the skin lacks the section.
    const ::SkinSection* section() const { return m_section; }
    const Skin* skin() const { return m_skin.get(); }
    // Whether a skin has ever been in force on this control.
    bool everSkinned() const { return m_everSkinned; }

    // Looks the held name up again in the skin in force; called at every change of skin.
    void refresh();
    // Called after the section changed by name or by skin, with the control to be repainted: the
    // control takes the section's colours.
    std::function<void()> OnSectionChange;

private:
    void lookUp();

    QWidget* m_control;
    QString m_sectionName;
    std::shared_ptr<const Skin> m_skin;
    const ::SkinSection* m_section = nullptr;
    bool m_everSkinned = false;
};
