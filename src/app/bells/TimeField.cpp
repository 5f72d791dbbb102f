/*
 * A line edit for one clock time. Parsing and formatting go through the shared clock helpers,
 * content() sorts the text into empty, time or bad, and fault() explains bad text. setSuggestion
 * sets both the greyed placeholder and defaultTime, where the arrow keys start on an empty field.
 */
#include "app/bells/TimeField.h"

#include <QKeyEvent>
#include <algorithm>

TimeField::TimeField(QWidget* parent) : QLineEdit(parent) {
    // Five characters fit the longest form, such as "08:00".
    setMaxLength(5);
    setPlaceholderText(QStringLiteral("–"));
}

QString TimeField::format(const QTime& time) {
    return formatClock(time);
}

std::optional<QTime> TimeField::parse(const QString& text) {
    // Surrounding blanks are ignored, so " 8:00 " reads as 8:00.
    return parseClock(QStringView(text).trimmed());
}

TimeField::Content TimeField::content() const {
    // Text of blanks only counts as empty, not bad, so it shows no fault.
    if (text().trimmed().isEmpty())
        return Content::Empty;
    return parse(text()) ? Content::Time : Content::Bad;
}

std::optional<QTime> TimeField::time() const {
    return parse(text());
}

void TimeField::setTime(const std::optional<QTime>& time) {
    setText(time ? format(*time) : QString());
}

ClockFault TimeField::fault() const {
    if (content() != Content::Bad)
        return ClockFault::None;
    return clockFault(QStringView(text()).trimmed());
}

void TimeField::setSuggestion(const std::optional<QTime>& time) {
    setPlaceholderText(time ? format(*time) : QStringLiteral("–"));
    // Without a suggestion the arrows start from 8:00 while the placeholder shows a dash.
    defaultTime = time.value_or(QTime(8, 0));
}

void TimeField::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !isReadOnly()) {
        const int step = (event->modifiers() & Qt::ShiftModifier) ? 1 : 5;
        const std::optional<QTime> now = time();
        // Bad text is left as it is; an empty field only takes defaultTime on this press, without
        // stepping.
        if (!now) {
            if (content() == Content::Empty)
                setTime(defaultTime);
            return;
        }
        // Within the day: the arrows stop at 0:00 and 23:59 rather than wrap round.
        const int minutes = now->hour() * 60 + now->minute() + (key == Qt::Key_Up ? step : -step);
        // For example, Up on 23:57 gives 1442 minutes, clamped to 1439, which is 23:59.
        const int kept = std::clamp(minutes, 0, 23 * 60 + 59);
        setTime(QTime(kept / 60, kept % 60));
        return;
    }
    // Other keys, and arrows on a read-only field, get QLineEdit's usual handling.
    QLineEdit::keyPressEvent(event);
}
