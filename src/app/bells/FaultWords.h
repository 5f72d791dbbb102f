#pragma once

#include "app/Timetable.h"

#include <QString>

// How the bell dialog shows a problem of the schedule: a short word beside the row, said by the
// field it belongs to.
struct FieldFault {
    bool atEnd = false; // the lesson's end field rather than its start
    QString word;       // "hibás", "átfedés", "hiányzik"
};

FieldFault fieldFaultOf(ScheduleProblem::Kind kind);

// The dialog's own words for what never reaches a schedule: a field that holds no time of day,
// and half a row.
QString badTimeWord();
QString missingTimeWord();
