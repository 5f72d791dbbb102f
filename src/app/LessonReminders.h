#pragma once

#include "app/Timetable.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The reminder before a lesson, given once per lesson: "Következik: <text> (<n>. óra, <start>)".
class LessonReminders final {
public:
    // The reminder's sentence when one is due now and was not given yet.
    std::optional<QString> due(const Timetable& timetable, const QDateTime& now);

private:
    QDate m_lastDate;
    int m_lastLesson = -1;
};
