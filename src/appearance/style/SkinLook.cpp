/*
 * Maps a widget to the skin and section it is drawn with. Skinned controls answer from their own
 * data. Other widgets are matched by kind, in a fixed order, to a named section of the given skin.
 */
#include "appearance/style/SkinLook.h"

#include "appearance/skin/Skin.h"
#include "appearance/style/SkinnedControl.h"
#include "appearance/style/TsCommonData.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The fallback is looked up only when the first name is missing; a null fallback then gives
// nullptr.
const SkinSection* firstSection(const Skin& skin, const char* name, const char* fallback) {
    if (const SkinSection* section = skin.section(QLatin1String(name)))
        return section;
    return fallback != nullptr ? skin.section(QLatin1String(fallback)) : nullptr;
}

} // namespace

SkinLook skinLookOf(const QWidget* widget, const Skin* skin) {
    if (widget == nullptr)
        return {};
    // The controls hold their own lookup, made when their section or the skin changed.
    if (const auto* control = dynamic_cast<const SkinnedControl*>(widget))
        return {control->skinData().skin(), control->skinData().section()};

    // Reached only for widgets that are not skinned controls; those answer with their own skin and
    // ignore this argument.
    if (skin == nullptr)
        return {};
    const SkinSection* section = nullptr;
    // A frameless line edit, and any widget matching none of these kinds, keeps a null section.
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
    else if (widget->inherits("QTipLabel") || widget->windowType() == Qt::ToolTip)
        section = skin->section(QStringLiteral("HINT"));
    // The skin is returned even with a null section, but the look then tests false, so the base
    // style draws the widget.
    return {skin, section};
}
