#pragma once

#include <QPalette>
#include <initializer_list>
#include <vector>

class QColor;
class QWidget;
class Skin;
struct SkinSection;

// The skin's sections mapped onto palette roles: "BUTTON" gives Button and ButtonText, "EDIT" Base
// and Text, "HINT" the tooltip roles, "DIALOG" (or "FORM") Window, the skin's global font colour
// WindowText. Greyed text lies halfway towards its background. Roles whose section the skin
// lacks keep plain's colours; without a skin the palette is plain.
QPalette skinPalette(const Skin* skin, const QPalette& plain);

// Sets the application's palettes for a skin, once a change of skin: skinPalette for all, and for
// the kinds of widget whose own section differs from their role the palette of that section:
// dialogs (their window text), check boxes and radio buttons (their labels), tooltips. Qt hands
// the change on to every widget.
void applySkinPalettes(const Skin* skin, const QPalette& plain);

// Gives a control colours of its own: palette holds them over the control's palette from the
// application. It is set whole, so that the next skin's application palette, which the control's
// own colours follow, does not change the control a second time. A palette that would not change
// is not set again, so a repeated call costs no repaint. Never called while painting.
void setControlPalette(QWidget* control, QPalette palette);

// The colour a section fills with: a see-through section shows what lies under it, so the skin's
// global colour stands for it then.
QColor sectionFill(const SkinSection& section, const Skin& skin);
// A text colour for the enabled groups; greyed text lies halfway towards the background.
void setTextColour(QPalette& palette, QPalette::ColorRole role, const QColor& text,
                   const QColor& background);

// What a control's own palette was last made from: the application's palette and the colours the
// control takes from the skin or from itself. A control is asked at its polish and at every skin
// applied, mostly for the very palette it has; the same inputs skip the work of making it again.
class ControlPaletteInputs final {
public:
    // Whether the control's palette is to be made now, keeping the inputs if so: not before the
    // control is polished (until then it shows nothing, and its polish takes the colours once,
    // whatever skins were applied before), and not while the application's palette and the
    // control's own inputs are those of the last time.
    bool due(const QWidget& control, std::initializer_list<quintptr> ownInputs);

private:
    std::vector<quintptr> m_last; // the application palette's key, then the control's own inputs
};
