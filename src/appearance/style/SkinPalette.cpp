#include "appearance/style/SkinPalette.h"

#include "appearance/skin/Skin.h"
#include "appearance/style/SkinLook.h"
#include "appearance/style/TsEdit.h"
#include "appearance/style/TsLabel.h"
#include "appearance/style/TsPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>
#include <initializer_list>

namespace {

// Marks the widgets whose palette this file set, so that only those are given it back.
const char* const ownPalette = "kvaltorSkinPalette";

QColor firstValid(std::initializer_list<QColor> colours) {
    for (const QColor& colour : colours)
        if (colour.isValid())
            return colour;
    return {};
}

QColor blend(const QColor& from, const QColor& to, qreal amount) {
    auto mix = [amount](int a, int b) { return qRound(a + (b - a) * amount); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

// A text colour for the enabled groups; greyed text lies halfway towards the background.
void setText(QPalette& palette, QPalette::ColorRole role, const QColor& text,
             const QColor& background) {
    if (!text.isValid())
        return;
    palette.setColor(QPalette::Active, role, text);
    palette.setColor(QPalette::Inactive, role, text);
    palette.setColor(QPalette::Disabled, role,
                     background.isValid() ? blend(text, background, 0.5) : text);
}

void setFill(QPalette& palette, QPalette::ColorRole role, const QColor& fill) {
    if (fill.isValid())
        palette.setColor(role, fill);
}

void setPalette(QWidget* widget, const QPalette& palette) {
    widget->setProperty(ownPalette, true);
    if (widget->palette() != palette || palette.resolveMask() != widget->palette().resolveMask())
        widget->setPalette(palette);
}

void dropPalette(QWidget* widget) {
    if (!widget->property(ownPalette).toBool())
        return;
    widget->setProperty(ownPalette, QVariant());
    widget->setPalette(QPalette()); // back to what the parent or the application gives
}

// A see-through section shows what lies under it; its own fill colour says nothing then.
QColor fillOf(const SkinSection& section, const Skin& skin) {
    return section.transparency < 100 ? firstValid({section.color, skin.global().color})
                                      : skin.global().color;
}

void applyToEdit(TsEdit* edit) {
    QPalette palette = edit->palette();
    const SkinLook look = skinLookOf(edit);
    if (look) {
        const SkinSection& s = *look.section;
        const QColor fill = fillOf(s, *look.skin);
        setFill(palette, QPalette::Base, fill);
        setText(palette, QPalette::Text, firstValid({s.fontColor, QColor(Qt::black)}), fill);
    } else if (edit->SkinData.everSkinned()) {
        // A cell that lost its section is a plain edit in the system's window colours.
        const QPalette system = QApplication::palette(edit);
        palette.setBrush(QPalette::Base, system.base());
        palette.setBrush(QPalette::Text, system.text());
    } else {
        palette.setColor(QPalette::Base, edit->Color);
        palette.setColor(QPalette::Text, edit->FontColor);
    }
    setPalette(edit, palette);
}

void applyToLabel(TsLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, label->effectiveColor());
    setPalette(label, palette);
}

void applyToOther(QWidget* widget) {
    const SkinLook look = skinLookOf(widget);
    if (!look) {
        dropPalette(widget);
        return;
    }
    const SkinSection& s = *look.section;
    const Skin& skin = *look.skin;
    const QColor fill = fillOf(s, skin);
    const QColor ink = firstValid({s.fontColor, skin.global().fontColor});
    QPalette palette = widget->palette();
    if (qobject_cast<QPushButton*>(widget) != nullptr) {
        setFill(palette, QPalette::Button, fill);
        setText(palette, QPalette::ButtonText, ink, fill);
    } else if (qobject_cast<QLineEdit*>(widget) != nullptr) {
        setFill(palette, QPalette::Base, fill);
        setText(palette, QPalette::Text, ink, fill);
    } else if (widget->inherits("QTipLabel")) {
        setFill(palette, QPalette::ToolTipBase, fill);
        setText(palette, QPalette::ToolTipText, ink, fill);
        setText(palette, QPalette::WindowText, ink, fill);
    } else {
        // Dialogs, check boxes and radio buttons: their labels inherit the window text colour.
        if (qobject_cast<QDialog*>(widget) != nullptr)
            setFill(palette, QPalette::Window, fill);
        setText(palette, QPalette::WindowText, ink, fill);
    }
    setPalette(widget, palette);
}

} // namespace

void applySkinPalette(QWidget* widget) {
    if (qobject_cast<TsPanel*>(widget) != nullptr)
        return; // a panel shows no text; its labels and cells take their own colours
    if (auto* edit = qobject_cast<TsEdit*>(widget))
        applyToEdit(edit);
    else if (auto* label = qobject_cast<TsLabel*>(widget))
        applyToLabel(label);
    else
        applyToOther(widget);
}
