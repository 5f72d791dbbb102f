#pragma once

#include "appearance/style/ShapedTitle.h"
#include "appearance/style/TitleBarOption.h"

#include <QFont>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <functional>

class FrameGeometry;
class QFontMetrics;
class QWidget;

// The text shown in the title bar after the caption.
class TacAddedTitle final {
public:
    explicit TacAddedTitle(std::function<void()> redraw) : m_redraw(std::move(redraw)) {}
    const QString& Text() const { return m_text; }
    // An unchanged text does nothing; a new one redraws the title bar at once.
    void setText(const QString& text);
    QFont Font;

private:
    std::function<void()> m_redraw;
    QString m_text;
};

// Lays out the title bar's texts (TitleLayout). addedWidth, when known, saves measuring the added
// text again.
TitleLayout layoutTitle(const QRect& area, const QString& caption, const QFontMetrics& captionFont,
                        const QString& added, const QFontMetrics& addedFont, int addedWidth = -1);
TitleLayout layoutTitle(const QRect& area, int captionWidth, const QString& added,
                        const QFontMetrics& addedFont, int addedWidth = -1);

// The title bar's texts, the caption and the added text, as laid out for the texts in force: the
// clock changes the added text every second, so it is shaped once per change and drawn from that,
// and a change redraws only where the texts were and where they now go.
class TitleText final {
public:
    TitleText(QWidget* window, const QString& caption, const TacAddedTitle& added,
              const FrameGeometry& geometry)
        : m_window(window), m_caption(caption), m_added(added), m_geometry(geometry) {}

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // The title bar changed (another skin): the texts are measured and laid out anew when it is
    // drawn next.
    void invalidate();
    // Lays the texts out again and redraws only what changed; a hidden window lays them out when
    // it is drawn next.
    void addedTextChanged();
    // Before drawing: lays the texts out if anything changed since they were.
    void layOutIfStale();
    // The texts as the title bar's option carries them to the style.
    void describe(SkinTitleBarOption& option) const;

private:
    // Returns whether the head of the added title was kept from the text before.
    bool layOut();

    QWidget* m_window;
    QString m_caption;
    const TacAddedTitle& m_added;
    const FrameGeometry& m_geometry;
    TitleLayout m_layout;
    ShapedTitle m_shaped;
    bool m_whole = false; // the added text fits; otherwise it is drawn cut, from m_cut
    QStaticText m_cut;
    bool m_stale = true;     // a hidden window lays its title out when it is drawn next
    int m_captionWidth = -1; // measured again after a change of caption or skin
};
