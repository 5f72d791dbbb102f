/*
 * Builds the title's clock sentence from the current date, weekday name and time in the regional
 * formats, and supplies the Hungarian day names it uses.
 */
#include "app/ClockTitle.h"

#include "platform/Clock.h"
#include "platform/DateTimeFormat.h"
#include "platform/TextDirection.h"

#include <algorithm>

QString DayNames(int dayOfWeek) {
    static const QString names[7] = {
        QStringLiteral("Vasárnap"), QStringLiteral("Hétfő"),     QStringLiteral("Kedd"),
        QStringLiteral("Szerda"),   QStringLiteral("Csütörtök"), QStringLiteral("Péntek"),
        QStringLiteral("Szombat"),
    };
    // Out-of-range numbers are clamped rather than refused: 0 gives Sunday, 9 gives Saturday.
    return names[std::clamp(dayOfWeek, 1, 7) - 1];
}

int dayOfWeekNumber(const QDateTime& when) {
    // Qt counts 1 = Monday to 7 = Sunday; modulo 7 plus one shifts this, so Sunday 7 becomes 1,
    // Monday 1 becomes 2 and Saturday 6 becomes 7.
    return when.date().dayOfWeek() % 7 + 1;
}

QString clockSentence(const FormatSettings& format) {
    // Right-to-left patterns (Arabic ones hold direction marks) keep their order in our sentence.
    const QString date =
        isolatedDirection(formatDateTime(format.shortDatePattern, Clock::now(), format));
    const QString dayName = DayNames(dayOfWeekNumber(Clock::now()));
    const QString time =
        isolatedDirection(formatDateTime(format.longTimePattern(), Clock::now(), format));
    return ClockPrefix + date + ClockSeparator + dayName + ClockMiddle + time;
}
