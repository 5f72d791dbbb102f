#include "appearance/style/TsEdit.h"

#include "appearance/skin/Skin.h"
#include "appearance/skin/SkinSection.h"
#include "appearance/style/LessonMarkPainting.h"
#include "appearance/style/SkinColours.h"
#include "appearance/style/SkinPalette.h"
#include "appearance/style/ToolTipText.h"
#include "appearance/style/TsSkinStyle.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <algorithm>

namespace {
constexpr int textMargin = 3;
}

TsEdit::TsEdit(QWidget* parent, const QString& section)
    : QLineEdit(parent), SkinData(this, section), Color(QApplication::palette().base().color()) {
    setFrame(false);
    setTextMargins(textMargin, 0, textMargin, 0);
    // Neither typing nor a paste makes the box lay out more than it can show and edit quickly.
    setMaxLength(EditableLength);
    setCursor(Qt::ArrowCursor); // until write protection is switched off
    connect(this, &QLineEdit::textChanged, this, &TsEdit::updateToolTip);
    SkinData.OnSectionChange = [this] { takeSkinColours(); };
    followSkinChanges(this, [this] { SkinData.refresh(); });
}

void TsEdit::takeSkinColours() {
    if (!m_paletteInputs.due(*this,
                             {quintptr(SkinData.skin()), quintptr(SkinData.section()),
                              quintptr(SkinData.everSkinned()), Color.rgba(), FontColor.rgba()}))
        return;
    QPalette palette = QApplication::palette(this);
    if (const SkinSection* section = SkinData.section()) {
        const QColor fill = sectionFill(*section, *SkinData.skin());
        if (fill.isValid())
            palette.setColor(QPalette::Base, fill);
        setTextColour(palette, QPalette::Text, firstValid({section->fontColor}, Qt::black), fill);
    } else if (SkinData.everSkinned()) {
        // A cell that lost its section is a plain edit in the system's window colours.
        const TsSkinStyle* style = skinStyleOf(this);
        const QPalette plain = style != nullptr ? style->plainPalette() : palette;
        palette.setBrush(QPalette::Base, plain.base());
        palette.setBrush(QPalette::Text, plain.text());
    } else {
        palette.setColor(QPalette::Base, Color);
        palette.setColor(QPalette::Text, FontColor);
    }
    setControlPalette(this, palette);
}

// Its own colours may have been given after it was made; by the time it is polished they hold.
bool TsEdit::event(QEvent* event) {
    const bool handled = QLineEdit::event(event); // marks the box polished
    if (event->type() == QEvent::Polish)
        takeSkinColours();
    return handled;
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

void TsEdit::setWholeText(const QString& value) {
    if (value.size() <= EditableLength) {
        m_whole.clear();
        m_shownPart.clear();
        setText(value);
    } else {
        m_whole = value;
        m_shownPart = value.left(EditableLength / 2);
        setText(m_shownPart);
    }
    updateToolTip(); // the part kept aside changes what fits even where the box's text does not
}

void TsEdit::setLessonMark(LessonMark mark, const QString& words) {
    const QString kept = mark == LessonMark::None ? QString() : words;
    if (mark == m_mark && kept == m_markWords)
        return;
    const bool repaint = mark != m_mark;
    if ((mark == LessonMark::Now) != (m_mark == LessonMark::Now))
        // The text starts after the band of the lesson now.
        setTextMargins(mark == LessonMark::Now ? LessonNowBandWidth + 1 : textMargin, 0, textMargin,
                       0);
    m_mark = mark;
    m_markWords = kept;
    updateToolTip();
    if (repaint)
        update();
}

QString TsEdit::wholeText() const {
    if (m_whole.isEmpty())
        return text();
    const QString shown = text();
    if (shown == m_shownPart)
        return m_whole; // shared, not copied
    return QString(shown).append(QStringView(m_whole).mid(m_shownPart.size()));
}

// The first length characters of the value, without putting the whole value together.
QString TsEdit::leadingText(qsizetype length) const {
    const QString shown = text();
    if (shown.size() >= length || m_whole.isEmpty())
        return shown.left(length);
    return QString(shown).append(
        QStringView(m_whole).mid(m_shownPart.size()).left(length - shown.size()));
}

bool TsEdit::textFits() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
    // QLineEdit keeps a pixel or two of its own beside the text.
    const int room = contents.width() - 4;
    // Only what could be seen is measured: more characters than pixels never fit.
    if (!m_whole.isEmpty() || text().size() > std::max(room, 0))
        return false;
    return fontMetrics().horizontalAdvance(text()) <= room;
}

void TsEdit::updateToolTip() {
    QString tip;
    QString description;
    if (!textFits()) {
        // Wide enough for the text, up to about a line of a book, and never off the screen.
        const QFont font = QToolTip::font();
        int maxWidth = QFontMetrics(font).averageCharWidth() * 70;
        if (const QScreen* shown = screen())
            maxWidth = std::min(maxWidth, shown->availableGeometry().width() * 3 / 4);
        // One character more than shown, so that a cut text ends in "…".
        const QString leading = leadingText(ToolTipLength + 1);
        tip = toolTipText(leading, font, maxWidth, ToolTipLength);
        description = toolTipShownText(leading, ToolTipLength);
    }
    if (!m_markWords.isEmpty()) {
        const QString words = QStringLiteral("<p style=\"white-space:pre\">") +
                              m_markWords.toHtmlEscaped() + QStringLiteral("</p>");
        tip = words + tip;
        description = description.isEmpty() ? m_markWords : m_markWords + u'\n' + description;
    }
    if (tip != toolTip())
        setToolTip(tip);
    // Without a description of its own, Qt hands the tooltip, markup and line breaks and all,
    // to a screen reader; it gets the text the tooltip shows, as typed.
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}
