#pragma once

#include "appearance/style/SkinnedControl.h"
#include "appearance/style/TsCommonData.h"

#include <QWidget>

// A panel that shows its skin section, painted by the skin's style; it shows no text of its own.
class TsPanel final : public QWidget, public SkinnedControl {
    Q_OBJECT
public:
    explicit TsPanel(QWidget* parent, const QString& section = QStringLiteral("PANEL"));

    TsCommonData SkinData;

    const TsCommonData& skinData() const override { return SkinData; }
    bool skinPaintsBackground() const override { return true; }

protected:
    // A press on a day column is the column's own: it never moves the window.
    void mousePressEvent(QMouseEvent* event) override;
};
