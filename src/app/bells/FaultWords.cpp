/*
 * Supplies the short words the bell dialog shows beside a faulty row: one per clock fault, one for
 * a missing time, and one for each schedule problem, which fieldFaultOf also points at the
 * lesson's start or end field.
 */
#include "app/bells/FaultWords.h"

namespace {
QString endBeforeStartWord() {
    return QStringLiteral("a vége előtte van");
}

QString noLengthWord() {
    return QStringLiteral("0 perc hosszú");
}

QString overlapWord() {
    return QStringLiteral("átfedés");
}
} // namespace

QString clockFaultWord(ClockFault fault) {
    switch (fault) {
    case ClockFault::Hour:
        return QStringLiteral("24:00 előtt");
    case ClockFault::Minute:
        return QStringLiteral("perc: 00–59");
    // Shape and None both fall through to the shape word after the switch, which also covers any
    // value outside the enum.
    case ClockFault::Shape:
    case ClockFault::None:
        break;
    }
    return QStringLiteral("óó:pp");
}

QString missingTimeWord() {
    return QStringLiteral("hiányzik");
}

// Lists each of the seven distinct words the functions here can return.
QStringList faultWords() {
    return {clockFaultWord(ClockFault::Shape),
            clockFaultWord(ClockFault::Hour),
            clockFaultWord(ClockFault::Minute),
            missingTimeWord(),
            endBeforeStartWord(),
            noLengthWord(),
            overlapWord()};
}

FieldFault fieldFaultOf(const ScheduleProblem& problem, const BellSchedule& schedule) {
    using Kind = ScheduleProblem::Kind;
    switch (problem.kind) {
    // Invalid, overlap and gap problems are shown by the start field.
    case Kind::Invalid:
        return {false, clockFaultWord(ClockFault::Shape)};
    case Kind::EndNotAfterStart: {
        const std::optional<LessonTime>& time = schedule.lessons[problem.lesson];
        // For example, 8:00–8:00 gets the zero-length word and 8:45–8:00 the end-before-start
        // word; a lesson without a time also gets the latter.
        const bool same = time && time->start == time->end;
        return {true, same ? noLengthWord() : endBeforeStartWord()};
    }
    case Kind::OverlapsPrevious:
        return {false, overlapWord()};
    case Kind::Gap:
        return {false, missingTimeWord()};
    }
    return {false, clockFaultWord(ClockFault::Shape)};
}
