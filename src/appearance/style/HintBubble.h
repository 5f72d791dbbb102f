#pragma once

#include <QLabel>

// A short note in the skin's tooltip look (section "HINT") under a widget. Unlike a tooltip it
// stays while the user goes on typing: it goes when its time is up, when it is clicked, or when
// the widget loses the keyboard, hides or becomes writable. It deletes itself when it goes.
class HintBubble final : public QLabel {
    Q_OBJECT
public:
    HintBubble(QWidget* under, const QString& text, int showMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void placeUnder(const QWidget& widget);
};
