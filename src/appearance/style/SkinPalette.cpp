/*
 * Builds palettes from a skin's sections. skinPalette maps sections onto application roles.
 * applySkinPalettes derives palettes for dialogs, check boxes, radio buttons and tooltips from
 * that result and installs them all. setControlPalette and ControlPaletteInputs let a single
 * control hold its own colours without setting them again needlessly. Text colours go through
 * setTextColour, which sets the Active and Inactive groups and greys the Disabled group halfway
 * towards the fill.
 */
#include "appearance/style/SkinPalette.h"

#include "appearance/skin/Skin.h"
#include "appearance/skin/SkinSection.h"
#include "appearance/style/SkinColours.h"

#include <QApplication>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace {

// An invalid fill leaves the role as it was, so a section without a colour keeps the inherited
// one.
void setFill(QPalette& palette, QPalette::ColorRole role, const QColor& fill) {
    if (fill.isValid())
        palette.setColor(role, fill);
}

// The section's own font colour, else the global one. The result may be invalid when neither is
// set, and setTextColour then changes nothing.
QColor inkOf(const SkinSection& section, const Skin& skin) {
    return firstValid({section.fontColor, skin.global().fontColor});
}

// Unlike the look lookup, the fallback is always tried when the first name is missing. For
// "CHECKBOX" given twice, the same section is simply looked up again.
const SkinSection* firstSection(const Skin& skin, const char* name, const char* fallback) {
    if (const SkinSection* section = skin.section(QLatin1String(name)))
        return section;
    return skin.section(QLatin1String(fallback));
}

// A fill role and its text role from one section.
void setFromSection(QPalette& palette, const Skin& skin, const SkinSection* section,
                    QPalette::ColorRole fillRole, QPalette::ColorRole textRole) {
    if (section == nullptr)
        return;
    const QColor fill = sectionFill(*section, skin);
    setFill(palette, fillRole, fill);
    setTextColour(palette, textRole, inkOf(*section, skin), fill);
}

// The text of a check box or radio button, over the dialog it sits in.
QPalette labelPalette(const Skin* skin, const QPalette& dialog, const char* name,
                      const char* fallback) {
    // Starts from the dialog palette, so only the label's text colour changes. Its contrast is
    // judged against the label's own section fill, not the dialog's.
    QPalette palette = dialog;
    if (skin == nullptr)
        return palette;
    if (const SkinSection* section = firstSection(*skin, name, fallback))
        setTextColour(palette, QPalette::WindowText, inkOf(*section, *skin),
                      sectionFill(*section, *skin));
    return palette;
}

QPalette dialogPalette(const Skin* skin, const QPalette& all) {
    QPalette palette = all;
    if (skin != nullptr)
        setFromSection(palette, *skin, firstSection(*skin, "DIALOG", "FORM"), QPalette::Window,
                       QPalette::WindowText);
    return palette;
}

QPalette toolTipPalette(const Skin* skin, const QPalette& all) {
    QPalette palette = all;
    // Without a HINT section, tooltips keep all's tooltip roles, which skinPalette has already
    // left as plain's.
    const SkinSection* hint = skin != nullptr ? skin->section(QStringLiteral("HINT")) : nullptr;
    if (hint == nullptr)
        return palette;
    const QColor fill = sectionFill(*hint, *skin);
    // Tooltips carry what a cell cannot show (a long text, the lesson marks' words): they are
    // read at the size of small print, so their text stands at least 4.5:1.
    const QColor ink = withContrast(inkOf(*hint, *skin), fill, 4.5);
    setFill(palette, QPalette::ToolTipBase, fill);
    setTextColour(palette, QPalette::ToolTipText, ink, fill);
    // WindowText gets the same ink, so text drawn in either role stands against the tooltip fill.
    setTextColour(palette, QPalette::WindowText, ink, fill);
    return palette;
}

} // namespace

QPalette skinPalette(const Skin* skin, const QPalette& plain) {
    QPalette palette = plain;
    if (skin == nullptr)
        return palette;
    // Each section writes only its own fill and text roles; a missing section leaves plain's
    // colours for both.
    setFromSection(palette, *skin, skin->section(QStringLiteral("BUTTON")), QPalette::Button,
                   QPalette::ButtonText);
    setFromSection(palette, *skin, skin->section(QStringLiteral("EDIT")), QPalette::Base,
                   QPalette::Text);
    setFromSection(palette, *skin, skin->section(QStringLiteral("HINT")), QPalette::ToolTipBase,
                   QPalette::ToolTipText);
    // Only the fill comes from DIALOG or FORM here. WindowText comes from the global font colour,
    // greyed against whatever Window now holds: the dialog fill, or plain's window colour.
    if (const SkinSection* dialog = firstSection(*skin, "DIALOG", "FORM"))
        setFill(palette, QPalette::Window, sectionFill(*dialog, *skin));
    setTextColour(palette, QPalette::WindowText, skin->global().fontColor,
                  palette.window().color());
    return palette;
}

void applySkinPalettes(const Skin* skin, const QPalette& plain) {
    const QPalette all = skinPalette(skin, plain);
    QApplication::setPalette(all);
    const QPalette dialog = dialogPalette(skin, all);
    QApplication::setPalette(dialog, "QDialog");
    // Each class palette is derived from the one before it: dialog from all, labels from dialog.
    // So every class palette also carries the application-wide colours. Radio buttons fall back to
    // the check box section.
    QApplication::setPalette(labelPalette(skin, dialog, "CHECKBOX", "CHECKBOX"), "QCheckBox");
    QApplication::setPalette(labelPalette(skin, dialog, "RADIOBUTTON", "CHECKBOX"), "QRadioButton");
    QToolTip::setPalette(toolTipPalette(skin, all));
}

void setControlPalette(QWidget* control, QPalette palette) {
    // Marks every role as resolved, so the palette is held whole instead of having unset roles
    // filled in from later application palettes.
    palette.setResolveMask(~QPalette::ResolveMask(0));
    // The mask is compared as well as the colours. A control that already shows these colours only
    // through inheritance still has the palette set as its own.
    if (control->palette() != palette || palette.resolveMask() != control->palette().resolveMask())
        control->setPalette(palette);
}

QColor sectionFill(const SkinSection& section, const Skin& skin) {
    // At transparency 100 the section is see-through, so the global colour is used. For example,
    // at 40 the section's colour is used, or the global one when the section has none.
    return section.transparency < 100 ? firstValid({section.color, skin.global().color})
                                      : skin.global().color;
}

void setTextColour(QPalette& palette, QPalette::ColorRole role, const QColor& text,
                   const QColor& background) {
    if (!text.isValid())
        return;
    palette.setColor(QPalette::Active, role, text);
    palette.setColor(QPalette::Inactive, role, text);
    // For example, black text on a white fill greys to (128, 128, 128), since qRound(255 × 0.5) is
    // 128.
    palette.setColor(QPalette::Disabled, role,
                     background.isValid() ? blend(text, background, 0.5) : text);
}

bool ControlPaletteInputs::due(const QWidget& control, std::initializer_list<quintptr> ownInputs) {
    // Nothing is recorded before polish, so the first polished call always finds new inputs.
    if (!control.testAttribute(Qt::WA_WState_Polished))
        return false;
    // A new application palette is a new key.
    const quintptr application = quintptr(QGuiApplication::palette().cacheKey());
    // m_last holds the application palette's key, then the own inputs. The four-iterator
    // std::equal also requires the same count, and the empty vector makes the first call due.
    if (!m_last.empty() && m_last.front() == application &&
        std::equal(ownInputs.begin(), ownInputs.end(), m_last.begin() + 1, m_last.end()))
        return false;
    // Replaces the record whole, so a changed number of own inputs still compares correctly next
    // time.
    m_last.assign(1, application);
    m_last.insert(m_last.end(), ownInputs.begin(), ownInputs.end());
    return true;
}
