#include "app/bells/FaultWords.h"

QString badTimeWord() {
    return QStringLiteral("hibás");
}

QString missingTimeWord() {
    return QStringLiteral("hiányzik");
}

FieldFault fieldFaultOf(ScheduleProblem::Kind kind) {
    using Kind = ScheduleProblem::Kind;
    switch (kind) {
    case Kind::Invalid:
        return {false, badTimeWord()};
    case Kind::EndNotAfterStart:
        return {true, badTimeWord()};
    case Kind::OverlapsPrevious:
        return {false, QStringLiteral("átfedés")};
    case Kind::Gap:
        return {false, missingTimeWord()};
    }
    return {false, badTimeWord()};
}
