#include "appearance/TsEdit.h"

#include "appearance/TsSkinManager.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <limits>

TsEdit::TsEdit(QWidget* parent, const QString& section)
    : QLineEdit(parent), SkinData(this, section), Color(QApplication::palette().base().color()) {
    setFrame(false);
    setTextMargins(3, 0, 3, 0);
    // Whatever the timetable file holds comes back whole; QLineEdit would cut at 32767.
    setMaxLength(std::numeric_limits<int>::max());
    setCursor(Qt::ArrowCursor); // until write protection is switched off
    connect(this, &QLineEdit::textChanged, this, &TsEdit::updateToolTip);
    TsSkinManager::connectControl(this, [this] { SkinData.refresh(); });
}

void TsEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Left alone, a long text keeps showing the end the user typed last.
    setCursorPosition(0);
}

void TsEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ReadOnlyChange)
        setCursor(isReadOnly() ? Qt::ArrowCursor : Qt::IBeamCursor);
    else if (event->type() == QEvent::FontChange)
        updateToolTip();
    QLineEdit::changeEvent(event);
}

void TsEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    updateToolTip();
}

bool TsEdit::textFits() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
    // QLineEdit keeps a pixel or two of its own beside the text.
    return fontMetrics().horizontalAdvance(text()) <= contents.width() - 4;
}

void TsEdit::updateToolTip() {
    // As rich text the tooltip wraps, so even a very long text stays on the screen.
    const QString tip = textFits() ? QString() : Qt::convertFromPlainText(text());
    if (tip != toolTip())
        setToolTip(tip);
}
