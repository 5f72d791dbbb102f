#include "appearance/style/SkinLook.h"

#include "appearance/TsSkinManager.h"
#include "appearance/skin/Skin.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsPanel.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

namespace {

SkinLook lookOf(const TsCommonData& data) {
    return {data.skin(), data.section()};
}

const SkinSection* firstSection(const Skin& skin, const char* name, const char* fallback) {
    if (const SkinSection* section = skin.section(QLatin1String(name)))
        return section;
    return fallback != nullptr ? skin.section(QLatin1String(fallback)) : nullptr;
}

} // namespace

SkinLook skinLookOf(const QWidget* widget) {
    if (widget == nullptr)
        return {};
    // The controls hold their own lookup, made when their section or the skin changed.
    if (const auto* panel = qobject_cast<const TsPanel*>(widget))
        return lookOf(panel->SkinData);
    if (const auto* edit = qobject_cast<const TsEdit*>(widget))
        return lookOf(edit->SkinData);

    const Skin* skin = TsSkinManager::skinInForce().get();
    if (skin == nullptr)
        return {};
    const SkinSection* section = nullptr;
    if (qobject_cast<const QPushButton*>(widget) != nullptr)
        section = skin->section(QStringLiteral("BUTTON"));
    else if (qobject_cast<const QRadioButton*>(widget) != nullptr)
        section = firstSection(*skin, "RADIOBUTTON", "CHECKBOX");
    else if (qobject_cast<const QCheckBox*>(widget) != nullptr)
        section = skin->section(QStringLiteral("CHECKBOX"));
    else if (const auto* edit = qobject_cast<const QLineEdit*>(widget); edit && edit->hasFrame())
        section = skin->section(QStringLiteral("EDIT"));
    else if (qobject_cast<const QDialog*>(widget) != nullptr && widget->isWindow())
        section = firstSection(*skin, "DIALOG", "FORM");
    else if (widget->inherits("QTipLabel"))
        section = skin->section(QStringLiteral("HINT"));
    return {skin, section};
}
