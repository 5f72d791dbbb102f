/*
 * Shows a tooltip-styled note under a widget, wrapped to fit the screen and placed below the
 * widget, or above it where there is no room. The constructor sets it up and shows it. Afterwards
 * it closes on a timer, on a click, or through the event filter it sets on the widget. It deletes
 * itself on close. The size must be fixed before placement, since placement reads width() and
 * height().
 */
#include "appearance/style/HintBubble.h"

#include "appearance/style/ToolTipText.h"

#include <QEvent>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOption>
#include <QStylePainter>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

HintBubble::HintBubble(QWidget* under, const QString& text, int showMs)
    : QLabel(under, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
    setObjectName(QStringLiteral("HintBubble"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The tooltip's own colours and face, which the skin in force sets.
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    // One pixel more than the style's tooltip frame width, so the text clears the panel that
    // paintEvent draws.
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    const QRect screen =
        under->screen() != nullptr ? under->screen()->availableGeometry() : QRect();
    // The wrap width is half the screen's available width, but never under 320. For a screen 1920
    // wide it is 960; with no screen the empty rect gives 320.
    setText(toolTipText(text, font(), std::max(320, screen.width() / 2), 200));
    setAccessibleDescription(text);
    adjustSize();
    placeUnder(*under);
    under->installEventFilter(this);
    // With the bubble as the context, the timer is dropped if the bubble is deleted before it
    // fires.
    QTimer::singleShot(showMs, this, &QWidget::close);
    show();
}

void HintBubble::placeUnder(const QWidget& widget) {
    QPoint at = widget.mapToGlobal(QPoint(0, widget.height() + 2));
    if (const QScreen* screen = widget.screen()) {
        const QRect area = screen->availableGeometry();
        // Keeps the bubble within the screen horizontally. For an area from 0 to 1919 and a bubble
        // 300 wide, an x of 1800 becomes 1620.
        at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - width())));
        // With no room below, above the widget.
        if (at.y() + height() > area.bottom() + 1)
            at.setY(widget.mapToGlobal(QPoint(0, 0)).y() - height() - 2);
    }
    move(at);
}

bool HintBubble::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusOut:
    case QEvent::Hide:
        close();
        break;
    case QEvent::ReadOnlyChange:
        // Only a line edit that turns writable closes the bubble; one that turns read-only keeps
        // it.
        if (const auto* edit = qobject_cast<QLineEdit*>(watched); edit && !edit->isReadOnly())
            close();
        break;
    default:
        break;
    }
    // Returning false passes every event on, so the widget still handles its own focus and hide
    // events.
    return false;
}

void HintBubble::paintEvent(QPaintEvent* event) {
    QStylePainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
    // The frame painter must end before QLabel opens its own painter to draw the text over the
    // panel.
    painter.end();
    QLabel::paintEvent(event);
}

void HintBubble::mousePressEvent(QMouseEvent*) {
    close();
}
