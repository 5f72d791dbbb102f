#pragma once

#include "appearance/style/LessonMark.h"
#include "appearance/style/SkinPalette.h"
#include "appearance/style/SkinnedControl.h"
#include "appearance/style/TsCommonData.h"

#include <QColor>
#include <QLineEdit>

// A single-line edit box that shows its skin section, painted by the skin's style. Without a
// section it is a plain edit in the system window colours (or, before any skin was ever in force,
// its own colours). It holds texts of any length, shows a text's beginning whenever it does not
// have the focus, and tells by its tooltip what a too-long text says and by the mouse pointer
// whether typing is possible.
//
// The line edit lays out all it holds, which for a text of megabytes takes seconds and gigabytes:
// it holds at most EditableLength characters. Of a longer value it is given the first half of
// that, leaving room to type, and the rest is kept aside, unchanged, to follow whatever the box
// then holds.
class TsEdit final : public QLineEdit, public SkinnedControl {
    Q_OBJECT
public:
    TsEdit(QWidget* parent, const QString& section);

    TsCommonData SkinData;
    QColor Color;                 // own background, shown only before any skin
    QColor FontColor = Qt::black; // own text colour, likewise

    static constexpr int EditableLength = 8192;
    // The tooltip shows at most this many characters.
    static constexpr int ToolTipLength = 1000;

    // The value of any length: what the box holds, then the part kept aside. An untouched value
    // comes back as the very string that was set.
    void setWholeText(const QString& value);
    QString wholeText() const;

    // Whether the whole value fits the visible width.
    bool textFits() const;

    // The lesson the cell stands for is going on now or comes next; words says so for the tooltip
    // (before a too-long text) and for screen readers. None takes the mark and the words away.
    // Called on every tick of the clock: the same mark and words again do nothing at all.
    void setLessonMark(LessonMark mark, const QString& words);
    LessonMark lessonMark() const { return m_mark; }
    const QString& lessonMarkWords() const { return m_markWords; }

    const TsCommonData& skinData() const override { return SkinData; }

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateToolTip();
    // The section's fill and font colours as the box's base and text.
    void takeSkinColours();
    QString leadingText(qsizetype length) const;

    LessonMark m_mark = LessonMark::None;
    QString m_markWords;
    QString m_whole;     // the value last set, while it is longer than the box holds
    QString m_shownPart; // what the box was given of it
    ControlPaletteInputs m_paletteInputs;
};
