#include "app/ClockTitle.h"

QString DayNames(int dayOfWeek) {
    static const QString names[7] = {
        QStringLiteral("Vasárnap"), QStringLiteral("Hétfő"),     QStringLiteral("Kedd"),
        QStringLiteral("Szerda"),   QStringLiteral("Csütörtök"), QStringLiteral("Péntek"),
        QStringLiteral("Szombat"),
    };
    return names[std::clamp(dayOfWeek, 1, 7) - 1];
}

int dayOfWeekNumber(const QDateTime& when) {
    return when.date().dayOfWeek() % 7 + 1;
}
