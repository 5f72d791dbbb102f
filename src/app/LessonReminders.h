#pragma once

#include "app/Timetable.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <bitset>
#include <optional>

// The reminder before a lesson, given once per lesson and day: "Következik: <text> (<n>. óra,
// <start>)". Every lesson reminded of is remembered for the day, so a clock set back (by hand or
// by the network) during a school day does not give one again.
class LessonReminders final {
public:
    // The reminder's sentence when one is due now and was not given yet.
    std::optional<QString> due(const Timetable& timetable, const QDateTime& now);

private:
    QDate m_date;
    std::bitset<LessonNumberCount> m_reminded;
};
