#pragma once

#include "app/Timetable.h"

#include <QString>
#include <QStringList>

// How the bell dialog shows a problem of the schedule: a short word beside the row, said by the
// field it belongs to. Each fault has a word of its own, so the word tells what to mend.
struct FieldFault {
    bool atEnd = false; // the lesson's end field rather than its start
    QString word;       // "óó:pp", "a vége előtte van", "átfedés", "hiányzik" …
};

// The word for a problem of the schedule, which holds the lesson's times.
FieldFault fieldFaultOf(const ScheduleProblem& problem, const BellSchedule& schedule);

// The dialog's own words for what never reaches a schedule: a field that holds no time of day
// (why, as clockFault tells), and half a row.
QString clockFaultWord(ClockFault fault);
QString missingTimeWord();

// Every word there is, so the room beside the rows can fit the longest.
QStringList faultWords();
