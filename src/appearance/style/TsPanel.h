#pragma once

#include "appearance/style/TsCommonData.h"

#include <QWidget>

// A panel that shows its skin section, painted by the skin's style; it shows no text of its own.
class TsPanel final : public QWidget {
    Q_OBJECT
public:
    explicit TsPanel(QWidget* parent, const QString& section = QStringLiteral("PANEL"));

    TsCommonData SkinData;

protected:
    // A press on a day column is the column's own: it never moves the window.
    void mousePressEvent(QMouseEvent* event) override;
};
