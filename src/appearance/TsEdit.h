#pragma once

#include "appearance/TsCommonData.h"

#include <QColor>
#include <QLineEdit>

// A single-line edit box that shows its skin section, painted by the skin's style. Without a
// section it is a plain edit in the system window colours (or, before any skin was ever in force,
// its own colours).
class TsEdit final : public QLineEdit {
    Q_OBJECT
public:
    TsEdit(QWidget* parent, const QString& section);

    TsCommonData SkinData;
    QColor Color;                 // own background, shown only before any skin
    QColor FontColor = Qt::black; // own text colour, likewise
};
