#pragma once

class QWidget;
class Skin;
struct SkinSection;

// The skin and section a widget is drawn with. Empty when the base style draws the widget: no skin
// in force, a kind of widget the skin leaves alone, or a section the skin lacks.
struct SkinLook {
    const Skin* skin = nullptr;
    const SkinSection* section = nullptr;
    explicit operator bool() const { return section != nullptr; }
};

// Skinned controls (SkinnedControl.h) name their own section; every other widget takes the section
// of its kind in the given skin: push buttons "BUTTON", check boxes "CHECKBOX", radio buttons
// "RADIOBUTTON", plain line edits "EDIT", dialogs "DIALOG" (or "FORM" where a skin has no
// "DIALOG"), tooltips "HINT".
SkinLook skinLookOf(const QWidget* widget, const Skin* skin);
