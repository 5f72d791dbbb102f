#include "appearance/window/TitleText.h"

#include "appearance/style/TitleBarPainting.h"
#include "appearance/window/FrameGeometry.h"

#include <QFontMetrics>
#include <QWidget>
#include <QtMath>
#include <algorithm>

namespace {
constexpr int addedTitleGap = 4;

// A caption of blanks (the main form's is one) draws nothing: it only keeps the added text its
// advance away from the centre. The face the added text is drawn in gives that advance, loaded
// already: loading the caption's face for it would cost the first frame a font search, and a
// blank differs between the two faces by less than a pixel.
int captionAdvance(const QString& caption, const QFont& addedFont) {
    const bool blank = caption.trimmed().isEmpty();
    return QFontMetrics(blank ? addedFont : titleCaptionFont()).horizontalAdvance(caption);
}
} // namespace

void TacAddedTitle::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    m_redraw();
}

TitleLayout layoutTitle(const QRect& area, const QString& caption, const QFontMetrics& captionFm,
                        const QString& added, const QFontMetrics& addedFm, int addedWidth) {
    return layoutTitle(area, captionFm.horizontalAdvance(caption), added, addedFm, addedWidth);
}

TitleLayout layoutTitle(const QRect& area, int captionWidth, const QString& added,
                        const QFontMetrics& addedFm, int addedWidth) {
    TitleLayout layout;
    if (added.isEmpty())
        addedWidth = 0;
    else if (addedWidth < 0)
        addedWidth = addedFm.horizontalAdvance(added);
    const int blockWidth = captionWidth + (addedWidth > 0 ? addedTitleGap + addedWidth : 0);
    const int left =
        blockWidth < area.width() ? area.left() + (area.width() - blockWidth) / 2 : area.left();
    layout.caption = QRect(left, area.top(), std::min(captionWidth, area.width()), area.height());
    const int addedLeft = left + captionWidth + addedTitleGap;
    const int room = area.right() + 1 - addedLeft;
    if (addedWidth > addedTitleGap && room > addedTitleGap) {
        // The clock's text nearly always fits: shaping it again to cut and measure it is left
        // to the rare text that does not.
        if (addedWidth <= room) {
            layout.addedText = added;
            layout.added = QRect(addedLeft, area.top(), addedWidth, area.height());
        } else {
            layout.addedText = addedFm.elidedText(added, Qt::ElideRight, room);
            layout.added =
                QRect(addedLeft, area.top(),
                      std::min(addedFm.horizontalAdvance(layout.addedText), room), area.height());
        }
    }
    return layout;
}

void TitleText::setCaption(const QString& caption) {
    m_caption = caption;
    invalidate();
    m_window->update(m_geometry.titleRect());
}

void TitleText::invalidate() {
    m_stale = true;
    m_captionWidth = -1;
}

void TitleText::addedTextChanged() {
    if (!m_window->isVisible()) {
        m_stale = true;
        return;
    }
    const TitleLayout before = m_layout;
    const bool wasWhole = m_whole;
    const bool headKept = layOut();
    const TitleLayout& after = m_layout;
    if (headKept && wasWhole && m_whole && before.caption == after.caption &&
        before.added.left() == after.added.left()) {
        // Only the end of the text changed (the clock's seconds): only it is drawn again.
        const int from = after.added.left() + qFloor(m_shaped.tailLeft());
        const int to = std::max(before.added.right(), after.added.right());
        m_window->update(QRect(from, after.added.top(), to + 1 - from, after.added.height()));
        return;
    }
    m_window->update(before.caption | before.added | after.caption | after.added);
}

void TitleText::layOutIfStale() {
    if (m_stale)
        layOut();
}

bool TitleText::layOut() {
    m_stale = false;
    const bool headKept = m_shaped.setText(m_added.Text(), m_added.Font);
    // The caption stays while the clock ticks: it is measured again only after a change.
    if (m_captionWidth < 0)
        m_captionWidth = captionAdvance(m_caption, m_added.Font);
    m_layout = layoutTitle(m_geometry.titleBarPart(QStyle::SC_TitleBarLabel), m_captionWidth,
                           m_added.Text(), QFontMetrics(m_added.Font), m_shaped.width());
    m_whole = m_layout.addedText == m_added.Text();
    if (!m_whole) { // cut with an ellipsis
        m_cut.setText(m_layout.addedText);
        m_cut.setTextFormat(Qt::PlainText);
        m_cut.prepare(QTransform(), m_added.Font);
    }
    return headKept;
}

void TitleText::describe(SkinTitleBarOption& option) const {
    option.text = m_caption;
    option.addedFont = m_added.Font;
    option.layout = &m_layout;
    option.addedWhole = m_whole;
    option.shapedAdded = &m_shaped;
    option.cutAdded = &m_cut;
}
