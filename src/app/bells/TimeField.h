#pragma once

#include "app/Timetable.h"

#include <QLineEdit>
#include <QTime>

#include <optional>

// A time of day to the minute, typed as "8:00", "08:00" or "8.00". Up and Down move it by five
// minutes, with Shift by one; an empty field starts from defaultTime.
class TimeField final : public QLineEdit {
    Q_OBJECT
public:
    explicit TimeField(QWidget* parent);

    enum class Content { Empty, Time, Bad };
    Content content() const;
    // The time typed; none for an empty field or one that holds no time of day (24:00 included).
    std::optional<QTime> time() const;
    void setTime(const std::optional<QTime>& time);
    // Why the text is no time of day; None for a time or an empty field.
    ClockFault fault() const;
    // A time offered, not taken: shown greyed while the field is empty, and where the arrows
    // start from; none shows a dash.
    void setSuggestion(const std::optional<QTime>& time);

    QTime defaultTime = QTime(8, 0);

    // "8:00": hours without a leading zero, as the bells are written everywhere.
    static QString format(const QTime& time);
    static std::optional<QTime> parse(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
