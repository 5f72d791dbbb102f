#include "appearance/TsEdit.h"

#include "appearance/Skin.h"
#include "appearance/SkinPainter.h"
#include "appearance/TsSkinManager.h"

#include <QApplication>
#include <QPainter>

TsEdit::TsEdit(QWidget* parent, const QString& section)
    : QLineEdit(parent), SkinData(this, section), Color(QApplication::palette().base().color()) {
    setFrame(false);
    setTextMargins(3, 0, 3, 0);
    TsSkinManager::connectControl(this, [this] { SkinData.refresh(); });
}

void TsEdit::paintEvent(QPaintEvent* event) {
    const bool hot = hasFocus() || m_hovered;
    QPalette colours = palette();
    const ::SkinSection* section = SkinData.section();
    if (section != nullptr) {
        QPainter painter(this);
        paintSkinSection(painter, rect(), *SkinData.skin(), *section,
                         hot ? SkinState::Hot : SkinState::Normal);
        const QColor& text =
            hot && section->hotFontColor.isValid() ? section->hotFontColor : section->fontColor;
        colours.setColor(QPalette::Base, Qt::transparent);
        colours.setColor(QPalette::Text, text.isValid() ? text : QColor(Qt::black));
    } else if (SkinData.everSkinned()) {
        colours.setColor(QPalette::Base, QApplication::palette().base().color());
        colours.setColor(QPalette::Text, QApplication::palette().text().color());
    } else {
        colours.setColor(QPalette::Base, Color);
        colours.setColor(QPalette::Text, FontColor);
    }
    if (colours != palette())
        setPalette(colours);
    QLineEdit::paintEvent(event);
}

void TsEdit::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QLineEdit::enterEvent(event);
}

void TsEdit::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QLineEdit::leaveEvent(event);
}
