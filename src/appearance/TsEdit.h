#pragma once

#include "appearance/TsCommonData.h"

#include <QColor>
#include <QLineEdit>

// A single-line edit box that shows its skin section, painted by the skin's style. Without a
// section it is a plain edit in the system window colours (or, before any skin was ever in force,
// its own colours). It holds texts of any length, shows a text's beginning whenever it does not
// have the focus, and tells by its tooltip what a too-long text says and by the mouse pointer
// whether typing is possible.
class TsEdit final : public QLineEdit {
    Q_OBJECT
public:
    TsEdit(QWidget* parent, const QString& section);

    TsCommonData SkinData;
    QColor Color;                 // own background, shown only before any skin
    QColor FontColor = Qt::black; // own text colour, likewise

    // Whether the whole text fits the visible width.
    bool textFits() const;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateToolTip();
};
