#include "app/export/CalendarFile.h"

#include "app/SchoolDayState.h"
#include "app/SchoolDays.h"
#include "app/Timetable.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>

#include <vector>

namespace {

constexpr int MaxLineOctets = 75;

QString utcStamp(const QDateTime& moment) {
    return moment.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// A wall-clock time as written beside a TZID, or in a VTIMEZONE's onsets.
QString localStamp(const QDate& date, const QTime& time) {
    return date.toString(QStringLiteral("yyyyMMdd")) + u'T' +
           time.toString(QStringLiteral("HHmmss"));
}

QString offsetText(int seconds) {
    const QChar sign = seconds < 0 ? u'-' : u'+';
    seconds = std::abs(seconds);
    QString text = QStringLiteral("%1%2%3")
                       .arg(sign)
                       .arg(seconds / 3600, 2, 10, QChar(u'0'))
                       .arg(seconds / 60 % 60, 2, 10, QChar(u'0'));
    if (seconds % 60 != 0)
        text += QStringLiteral("%1").arg(seconds % 60, 2, 10, QChar(u'0'));
    return text;
}

// The zone's rules as its changes of offset around the exported span: each change is an
// observance of its own, so any zone Qt knows can be written without knowing its rule. The last
// one goes on for ever, which covers every occurrence after it.
QStringList timeZoneLines(const QTimeZone& zone, const QDate& firstDay, const QDate& until) {
    QStringList lines{QStringLiteral("BEGIN:VTIMEZONE"),
                      QStringLiteral("TZID:") + QString::fromUtf8(zone.id())};
    const QDateTime from = QDateTime(firstDay.addYears(-1), QTime(0, 0), Qt::UTC);
    const QDateTime to = QDateTime(until.addYears(1), QTime(0, 0), Qt::UTC);
    QTimeZone::OffsetDataList changes;
    const QTimeZone::OffsetData before = zone.previousTransition(from);
    if (before.atUtc.isValid())
        changes.append(before);
    changes.append(zone.transitions(from, to));

    auto observance = [&lines](bool daylight, const QDateTime& onset, int offsetFrom, int offsetTo,
                               const QString& name) {
        const QString kind = daylight ? QStringLiteral("DAYLIGHT") : QStringLiteral("STANDARD");
        lines << QStringLiteral("BEGIN:") + kind
              << QStringLiteral("DTSTART:") + localStamp(onset.date(), onset.time())
              << QStringLiteral("TZOFFSETFROM:") + offsetText(offsetFrom)
              << QStringLiteral("TZOFFSETTO:") + offsetText(offsetTo);
        if (!name.isEmpty())
            lines << QStringLiteral("TZNAME:") + Ical::escapedText(name);
        lines << QStringLiteral("END:") + kind;
    };

    if (changes.isEmpty()) {
        // A zone without changes: one observance from long ago.
        const int offset = zone.offsetFromUtc(from);
        observance(false, QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC), offset, offset,
                   zone.abbreviation(from));
    } else {
        for (const QTimeZone::OffsetData& change : changes) {
            // The onset is told in the wall-clock time that held until then.
            const int offsetFrom = zone.offsetFromUtc(change.atUtc.addSecs(-1));
            observance(change.daylightTimeOffset != 0, change.atUtc.toUTC().addSecs(offsetFrom),
                       offsetFrom, change.offsetFromUtc, change.abbreviation);
        }
    }
    lines << QStringLiteral("END:VTIMEZONE");
    return lines;
}

// The first date on or after firstDay that falls on the school day and in the week's set.
QDate firstOccurrence(const Timetable& timetable, Week week, int day, const QDate& firstDay) {
    QDate date = firstDay.addDays((SchoolDays[day].dayOfWeek - 1 - firstDay.dayOfWeek() + 7) % 7);
    if (timetable.twoWeeks && weekOf(timetable, date) != week)
        date = date.addDays(7);
    return date;
}

QString weekName(Week week) {
    return week == Week::A ? QStringLiteral("A") : QStringLiteral("B");
}

// A lesson that becomes a weekly event.
struct Series {
    LessonCell cell;
    QDate first;
    LessonTime time;
    QString subject;
};

std::vector<Series> seriesOf(const Timetable& timetable, const QDate& firstDay,
                             const QDate& until) {
    std::vector<Series> series;
    const int weeks = timetable.twoWeeks ? WeekCount : 1;
    for (int w = 0; w < weeks; ++w) {
        const Week week = static_cast<Week>(w);
        for (int day = 0; day < SchoolDayCount; ++day) {
            const QDate first = firstOccurrence(timetable, week, day, firstDay);
            if (first > until)
                continue;
            for (int lesson = FirstLessonNumber; lesson <= LastLessonNumber; ++lesson) {
                const std::optional<LessonTime>& time = timetable.bells.lessons[lesson];
                const QString subject = timetable.text(week, day, lesson).trimmed();
                if (time && !subject.isEmpty())
                    series.push_back({{week, day, lesson}, first, *time, subject});
            }
        }
    }
    return series;
}

// Unique to the timetable and the cell: the identity is random, the rest names the cell.
QString uidOf(const QUuid& identity, const LessonCell& cell) {
    return QStringLiteral("%1-%2-%3-%4@kvaltor")
        .arg(identity.toString(QUuid::WithoutBraces), weekName(cell.week),
             QString::fromLatin1(SchoolDays[cell.day].iniSection))
        .arg(cell.lesson);
}

bool namesNoPlace(const QByteArray& id) {
    static const QByteArrayList universal{"UTC", "UCT", "GMT", "Universal", "Zulu", "Greenwich"};
    for (const QByteArray& name : universal) {
        // "GMT0", "UTC+01:00" and the like are offsets, not places.
        if (id.startsWith(name))
            return true;
    }
    return id.isEmpty() || id.startsWith("Etc/");
}

} // namespace

namespace Ical {

QString escapedText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' || c == u';' || c == u',') {
            escaped += u'\\';
            escaped += c;
        } else if (c == u'\r') {
            escaped += QStringLiteral("\\n");
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            escaped += QStringLiteral("\\n");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            // Other control characters are not allowed in a TEXT value: a blank keeps the words
            // apart.
            escaped += u' ';
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QByteArray foldedLine(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    QByteArray folded;
    folded.reserve(bytes.size() + bytes.size() / 70 * 3 + 2);
    qsizetype start = 0;
    int room = MaxLineOctets;
    while (bytes.size() - start > room) {
        qsizetype end = start + room;
        // Back to the start of the UTF-8 sequence the cut would fall into.
        while (end > start && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            --end;
        folded += bytes.mid(start, end - start);
        folded += "\r\n ";
        start = end;
        room = MaxLineOctets - 1; // the leading blank counts
    }
    folded += bytes.mid(start);
    folded += "\r\n";
    return folded;
}

} // namespace Ical

std::set<LessonCell> calendarLessons(const Timetable& timetable, const QDate& firstDay,
                                     const QDate& until) {
    std::set<LessonCell> cells;
    for (const Series& series : seriesOf(timetable, firstDay, until))
        cells.insert(series.cell);
    return cells;
}

QTimeZone lessonZone(const QTimeZone& system) {
    if (system.isValid() && !namesNoPlace(system.id()))
        return system;
    return QTimeZone(QByteArrayLiteral("Europe/Budapest"));
}

QByteArray calendarFile(const Timetable& timetable, const CalendarRecord& record,
                        const QDate& until, const QTimeZone& zone, const QDateTime& stamp) {
    const QString zoneId = QString::fromUtf8(zone.id());
    // No METHOD: a file to import is no scheduling message (RFC 5546 would want an ORGANIZER).
    QStringList lines{QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0"),
                      QStringLiteral("PRODID:-//Kvaltor//Kvaltor órarend//HU"),
                      QStringLiteral("CALSCALE:GREGORIAN")};
    lines << timeZoneLines(zone, record.firstDay, until);

    const auto start = [&](const QString& uid) {
        lines << QStringLiteral("BEGIN:VEVENT") << QStringLiteral("UID:") + uid
              << QStringLiteral("DTSTAMP:") + utcStamp(stamp)
              << QStringLiteral("SEQUENCE:%1").arg(record.sequence);
    };
    const auto at = [&zoneId](const QString& name, const QDate& date, const QTime& time) {
        return QStringLiteral("%1;TZID=%2:%3").arg(name, zoneId, localStamp(date, time));
    };

    // The repetition ends with the last day: UNTIL is in UTC when the start has a zone.
    const QString untilStamp = utcStamp(QDateTime(until, QTime(23, 59, 59), zone));
    const QString interval = timetable.twoWeeks ? QStringLiteral(";INTERVAL=2") : QString();
    const std::vector<Series> allSeries = seriesOf(timetable, record.firstDay, until);
    std::set<LessonCell> gone = record.lessons;
    for (const Series& series : allSeries) {
        gone.erase(series.cell);
        start(uidOf(record.identity, series.cell));
        lines << at(QStringLiteral("DTSTART"), series.first, series.time.start)
              << at(QStringLiteral("DTEND"), series.first, series.time.end)
              << QStringLiteral("RRULE:FREQ=WEEKLY%1;UNTIL=%2").arg(interval, untilStamp)
              << QStringLiteral("SUMMARY:") + Ical::escapedText(series.subject)
              << QStringLiteral("DESCRIPTION:%1. óra").arg(series.cell.lesson)
              << QStringLiteral("TRANSP:OPAQUE");
        if (timetable.reminderMinutes > 0) {
            lines << QStringLiteral("BEGIN:VALARM") << QStringLiteral("ACTION:DISPLAY")
                  << QStringLiteral("DESCRIPTION:") + Ical::escapedText(series.subject)
                  << QStringLiteral("TRIGGER:-PT%1M").arg(timetable.reminderMinutes)
                  << QStringLiteral("END:VALARM");
        }
        lines << QStringLiteral("END:VEVENT");
    }
    // A lesson exported before and gone now: the whole series is cancelled, as one event on its
    // first day, so that a calendar holding it drops its weeks.
    for (const LessonCell& cell : gone) {
        const std::optional<LessonTime>& time = timetable.bells.lessons[cell.lesson];
        const QDate first = firstOccurrence(timetable, cell.week, cell.day, record.firstDay);
        start(uidOf(record.identity, cell));
        lines << at(QStringLiteral("DTSTART"), first, time ? time->start : QTime(0, 0));
        if (time)
            lines << at(QStringLiteral("DTEND"), first, time->end);
        lines << QStringLiteral("DESCRIPTION:%1. óra").arg(cell.lesson)
              << QStringLiteral("STATUS:CANCELLED") << QStringLiteral("END:VEVENT");
    }
    lines << QStringLiteral("END:VCALENDAR");

    QByteArray file;
    for (const QString& line : lines)
        file += Ical::foldedLine(line);
    return file;
}
