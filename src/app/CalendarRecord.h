#pragma once

#include "app/Timetable.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QUuid>

#include <compare>
#include <set>

class TIniFile;

// One cell: which week's set, which school day (0 = Monday), which lesson (0 … 9).
struct LessonCell {
    Week week = Week::A;
    int day = 0;
    int lesson = 0;
    friend auto operator<=>(const LessonCell&, const LessonCell&) = default;
};

// What the timetable file keeps of the calendar exported from it, so that exporting again updates
// the events a calendar program already holds instead of adding a second set beside them: the
// timetable's own identity (every UID is built from it, so two timetables never share one), the
// day every weekly series starts from, the SEQUENCE of the last export, and every lesson ever
// exported under the identity (one that has gone since is sent as cancelled).
struct CalendarRecord {
    QUuid identity; // null: nothing exported yet
    QDate firstDay;
    int sequence = 0;
    std::set<LessonCell> lessons;

    // The record of an export made today after this one: the same identity, first day and
    // lessons with the next SEQUENCE; a fresh random identity from today for a timetable never
    // exported (or whose identity was damaged). A first day after today (a clock set back) is
    // today.
    CalendarRecord next(const QDate& today) const;
    friend bool operator==(const CalendarRecord&, const CalendarRecord&) = default;
};

// A value of the file that cannot be used, for the start's message.
struct UnusableValue {
    QString section;
    QString key;
    QString value;
    QString why;
};

// [Naptar] as the file holds it. A damaged value is left out (a damaged identity takes the rest
// with it, as they belong to it) and listed in `unusable`; a lesson list keeps its good entries.
CalendarRecord readCalendarRecord(const TIniFile& file, QList<UnusableValue>& unusable);
// Puts the record's keys into the file (written by UpdateFile()).
void writeCalendarRecord(TIniFile& file, const CalendarRecord& record);
