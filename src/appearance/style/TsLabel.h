#pragma once

#include "appearance/style/SkinPalette.h"

#include <QColor>
#include <QWidget>

// A fixed-size label. With UseSkinColor on, its text takes the font colour of its panel's section
// (or the skin's global font colour without a skinned parent); its own colour applies only
// while no skin is active. The colour reaches it as its palette's window text.
class TsLabel final : public QWidget {
    Q_OBJECT
public:
    TsLabel(QWidget* parent, const QString& caption);

    QString Caption;
    QColor FontColor = Qt::black;
    bool UseSkinColor = true;
    Qt::Alignment Alignment = Qt::AlignHCenter | Qt::AlignTop;

    QColor effectiveColor() const;
    // Sets effectiveColor as the label's window text; called when the skin or its panel's
    // section changes.
    void takeSkinColour();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ControlPaletteInputs m_paletteInputs;
};
