/*
 * Checks the export of a timetable as an iCalendar file, a window picture and a one-page PDF, with
 * the choices around them. These choices are the suggested path, how a typed name and a selected
 * type decide the target, the overwrite question, unwritable targets and the window menu entry.
 * The calendar tests build files from fixed inputs: a bell schedule, the Budapest zone, a UTC
 * stamp and an identity. contentLines and eventsOf read the files back, unfolding lines and filing
 * each event under its UID. exportCalendar keeps a record in the timetable's ini file, so a second
 * export to that file reuses UIDs and first days and raises SEQUENCE. Some tests run external
 * tools and skip when they are missing, or when runningUnderWine() is true.
 */
#include "app/CalendarRecord.h"
#include "app/TForm1.h"
#include "app/Timetable.h"
#include "app/TimetableFile.h"
#include "app/export/CalendarExport.h"
#include "app/export/CalendarFile.h"
#include "app/export/ExportChoice.h"
#include "app/export/ExportCommand.h"
#include "app/export/OverwriteQuestion.h"
#include "app/export/TimetablePdf.h"
#include "app/export/WindowPicture.h"
#include "appearance/TsSkinManager.h"
#include "appearance/window/TsSkinProvider.h"
#include "platform/FilePaths.h"
#include "platform/IniFile.h"
#include "platform/text/KvaltorError.h"
#include "support/AppFixture.h"
#include "support/UnderWine.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>
#include <QtTest>

// Registered so whole timetables and change functions can be test data columns; a Change edits a
// timetable between two exports.
Q_DECLARE_METATYPE(Timetable)
using Change = std::function<void(Timetable&)>;
Q_DECLARE_METATYPE(Change)

namespace {

// A bell time from its start and end, as wall-clock hours and minutes.
LessonTime at(int startHour, int startMinute, int endHour, int endMinute) {
    return {QTime(startHour, startMinute), QTime(endHour, endMinute)};
}

// Lessons 1 … 4 of the common Hungarian day.
BellSchedule morning() {
    // Only lessons 1 to 4 get times and every other index stays unset. A cell in lesson 0, 5 or
    // later therefore has no bell time unless a test sets one.
    BellSchedule bells;
    bells.lessons[1] = at(8, 0, 8, 45);
    bells.lessons[2] = at(8, 55, 9, 40);
    bells.lessons[3] = at(9, 50, 10, 35);
    bells.lessons[4] = at(10, 45, 11, 30);
    return bells;
}

const QTimeZone& budapest() {
    // Built once and shared. initTestCase checks that it is valid, since every expected TZID and
    // zone rule below depends on the system knowing this zone.
    static const QTimeZone zone(QByteArrayLiteral("Europe/Budapest"));
    return zone;
}

// The fixed export moment in UTC; it appears as "DTSTAMP:20261214T091000Z" among the expected
// lines.
const QDateTime stamp(QDate(2026, 12, 14), QTime(9, 10), Qt::UTC);
// A fixed timetable identity, so the UIDs in calendarOf's files can be written out in the rows.
const QUuid identity = QUuid::fromString(QStringLiteral("0b5f7e2c-3c3d-4f7a-9d8e-1a2b3c4d5e6f"));

// The UID of a cell of the timetable with that identity: "A-Hetfo-1".
QString uidOf(const QString& cell, const QUuid& of = identity) {
    return of.toString(QUuid::WithoutBraces) + u'-' + cell + QStringLiteral("@kvaltor");
}

// Exports with the fixed identity and stamp, the given first day, sequence 0 and no recorded
// lessons. The default span runs from Tuesday 1 September 2026 to 15 June 2027.
QByteArray calendarOf(const Timetable& timetable, const QDate& firstDay = QDate(2026, 9, 1),
                      const QDate& until = QDate(2027, 6, 15)) {
    return calendarFile(timetable, CalendarRecord{identity, firstDay, 0, {}}, until, budapest(),
                        stamp);
}

// The content lines of a calendar file, unfolded.
QStringList contentLines(const QByteArray& file) {
    // Undoes folding by removing each CRLF followed by a space, then splits on CRLF. The empty
    // piece after the final CRLF is dropped, so the last entry is END:VCALENDAR.
    QByteArray unfolded = file;
    unfolded.replace("\r\n ", "");
    QStringList lines = QString::fromUtf8(unfolded).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Each event's lines by its UID.
QMap<QString, QStringList> eventsOf(const QByteArray& file) {
    // Gathers the lines between BEGIN:VEVENT and END:VEVENT, including those of a nested VALARM,
    // and files them under the value after "UID:". An event without a UID line is dropped, and
    // where a UID repeats, the later event wins.
    QMap<QString, QStringList> events;
    QStringList current;
    bool inEvent = false;
    for (const QString& line : contentLines(file)) {
        if (line == QLatin1String("BEGIN:VEVENT")) {
            inEvent = true;
            current.clear();
        } else if (line == QLatin1String("END:VEVENT")) {
            inEvent = false;
            for (const QString& l : current) {
                if (l.startsWith(QLatin1String("UID:")))
                    events.insert(l.mid(4), current);
            }
        } else if (inEvent) {
            current << line;
        }
    }
    return events;
}

} // namespace

class ExportTest final : public QObject {
    Q_OBJECT

    const AppFixture m_app{AppFixture::Boxes::Shown};

private slots:
    // A system without the Budapest zone data fails here once, instead of in every calendar test.
    void initTestCase() { QVERIFY(budapest().isValid()); }

    // Which cells become events, and what each says.
    void calendarEvents_data() {
        QTest::addColumn<Timetable>("timetable");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QStringList>("expected"); // lines of the event; empty: no such event

        // A cell is addressed by week, then day (0 for Monday up to 4 for Friday), then lesson
        // number.
        Timetable plain;
        plain.bells = morning();
        plain.text(Week::A, 0, 1) = QStringLiteral("Matematika");
        plain.text(Week::A, 4, 3) = QStringLiteral("Testnevelés");
        plain.text(Week::A, 2, 6) = QStringLiteral("Kémia"); // lesson 6 has no bell time
        plain.text(Week::A, 1, 2) = QStringLiteral("   ");   // blank cell
        // The span's first day is Tuesday 1 September, so Monday's first lesson starts on the
        // following Monday, the 7th, at 8:00–8:45. UNTIL is the last second of 15 June in Budapest
        // summer time: 23:59:59 at UTC+2, written in UTC as 21:59:59.
        QTest::newRow("Monday 1st lesson, first Monday of the span")
            << plain << uidOf("A-Hetfo-1")
            << QStringList{"DTSTART;TZID=Europe/Budapest:20260907T080000",
                           "DTEND;TZID=Europe/Budapest:20260907T084500",
                           "RRULE:FREQ=WEEKLY;UNTIL=20270615T215959Z",
                           "SUMMARY:Matematika",
                           "DESCRIPTION:1. óra",
                           "DTSTAMP:20261214T091000Z"};
        // The first Friday of the span is 4 September, and 9:50 is lesson 3's start. The accented
        // subject appears as it is.
        QTest::newRow("Friday 3rd lesson, accents kept")
            << plain << uidOf("A-Pentek-3")
            << QStringList{"DTSTART;TZID=Europe/Budapest:20260904T095000", "SUMMARY:Testnevelés",
                           "DESCRIPTION:3. óra"};
        // Lesson 6 has no bell time in morning(), and a cell holding only spaces counts as blank:
        // neither becomes an event.
        QTest::newRow("a lesson without a bell time is left out")
            << plain << uidOf("A-Szerda-6") << QStringList{};
        QTest::newRow("a blank cell is left out") << plain << uidOf("A-Kedd-2") << QStringList{};

        Timetable escaped = plain;
        escaped.text(Week::A, 0, 1) = QStringLiteral("Töri, föci; a\\b\nsor");
        // Comma, semicolon and backslash each get a backslash in front, and the line break becomes
        // the two characters \n.
        QTest::newRow("comma, semicolon, backslash and line break escaped")
            << escaped << uidOf("A-Hetfo-1") << QStringList{"SUMMARY:Töri\\, föci\\; a\\\\b\\nsor"};

        Timetable reminder = plain;
        reminder.reminderMinutes = 5;
        // A reminder adds a VALARM inside the event that displays the subject, triggered the given
        // number of minutes before the start.
        QTest::newRow("reminder: an alarm five minutes before")
            << reminder << uidOf("A-Hetfo-1")
            << QStringList{"BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:Matematika",
                           "TRIGGER:-PT5M", "END:VALARM"};

        Timetable early = plain;
        early.bells.lessons[0] = at(7, 5, 7, 50);
        early.text(Week::A, 3, 0) = QStringLiteral("Gyógytestnevelés");
        // Lesson 0 becomes an event once it has a bell time. The span's first Thursday is 3
        // September, so that lesson starts at 7:05 on that day.
        QTest::newRow("lesson 0") << early << uidOf("A-Csutortok-0")
                                  << QStringList{"DTSTART;TZID=Europe/Budapest:20260903T070500",
                                                 "DESCRIPTION:0. óra"};

        // 2026-09-07 is an A week's Monday; the span starts on Tuesday 1 September, in a B week.
        Timetable twoWeeks = plain;
        // With two weeks, each event repeats every second week from its first date: INTERVAL=2.
        twoWeeks.twoWeeks = true;
        twoWeeks.anchorMonday = QDate(2026, 9, 7);
        twoWeeks.text(Week::B, 0, 1) = QStringLiteral("Fizika");
        twoWeeks.text(Week::B, 1, 2) = QStringLiteral("Ének");
        QTest::newRow("A week: every other week from the anchor's")
            << twoWeeks << uidOf("A-Hetfo-1")
            << QStringList{"DTSTART;TZID=Europe/Budapest:20260907T080000",
                           "RRULE:FREQ=WEEKLY;INTERVAL=2;UNTIL=20270615T215959Z",
                           "SUMMARY:Matematika"};
        // B week's Monday lesson falls in the week after the anchor: 14 September.
        QTest::newRow("B week's Monday: the week after")
            << twoWeeks << uidOf("B-Hetfo-1")
            << QStringList{"DTSTART;TZID=Europe/Budapest:20260914T080000",
                           "RRULE:FREQ=WEEKLY;INTERVAL=2;UNTIL=20270615T215959Z", "SUMMARY:Fizika"};
        // The span starts on a Tuesday of a B week, so B week's Tuesday lesson starts on that
        // first day.
        QTest::newRow("B week's Tuesday: the span's first day itself")
            << twoWeeks << uidOf("B-Kedd-2")
            << QStringList{"DTSTART;TZID=Europe/Budapest:20260901T085500", "SUMMARY:Ének"};
        // 4 September lies in the B week before the anchor, so A week's Friday lesson first falls
        // on the 11th.
        QTest::newRow("A week's Friday: the first Friday is a B week's")
            << twoWeeks << uidOf("A-Pentek-3")
            << QStringList{"DTSTART;TZID=Europe/Budapest:20260911T095000"};
    }
    // An empty expected list means the UID must be absent. Otherwise every listed line must be in
    // that event, in any order. Every row also checks that no alarm appears without a reminder and
    // no INTERVAL appears without two weeks.
    void calendarEvents() {
        QFETCH(Timetable, timetable);
        QFETCH(QString, uid);
        QFETCH(QStringList, expected);
        const QMap<QString, QStringList> events = eventsOf(calendarOf(timetable));
        if (expected.isEmpty()) {
            QVERIFY2(!events.contains(uid), qPrintable(events.value(uid).join('\n')));
            return;
        }
        QVERIFY2(events.contains(uid), qPrintable(events.keys().join(' ')));
        for (const QString& line : expected)
            QVERIFY2(events[uid].contains(line),
                     qPrintable(line + " not in:\n" + events[uid].join('\n')));
        if (timetable.reminderMinutes == 0)
            QVERIFY(!events[uid].contains(QStringLiteral("BEGIN:VALARM")));
        if (!timetable.twoWeeks)
            QVERIFY(!events[uid].join('\n').contains(QStringLiteral("INTERVAL")));
    }

    // The same cells give the same UIDs whenever they are exported, and no two cells share one.
    void calendarUidsAreStable() {
        // Every cell of both weeks is filled (days 0–4, lessons 1–4), giving 2 × 5 × 4 = 40
        // events. The second export changes a text, the first day, the sequence and the stamp, yet
        // must name exactly the same UIDs. QMap keys come sorted, so the two lists compare as
        // sets.
        Timetable timetable;
        timetable.bells = morning();
        timetable.twoWeeks = true;
        timetable.anchorMonday = QDate(2026, 9, 7);
        for (int day = 0; day < 5; ++day) {
            for (int lesson = 1; lesson <= 4; ++lesson) {
                timetable.text(Week::A, day, lesson) = QStringLiteral("A%1%2").arg(day).arg(lesson);
                timetable.text(Week::B, day, lesson) = QStringLiteral("B%1%2").arg(day).arg(lesson);
            }
        }
        const auto first = eventsOf(calendarOf(timetable)).keys();
        QCOMPARE(first.size(), 2 * 5 * 4);
        timetable.text(Week::A, 0, 1) = QStringLiteral("Changed");
        const auto later =
            eventsOf(calendarFile(timetable, CalendarRecord{identity, QDate(2027, 1, 11), 1, {}},
                                  QDate(2027, 6, 15), budapest(), stamp.addDays(30)))
                .keys();
        QCOMPARE(later, first);
    }

    // Every timetable has an identity of its own: two timetables exported into one calendar never
    // share a UID, whatever their cells hold.
    void calendarUidsDifferBetweenTimetables() {
        Timetable timetable;
        timetable.bells = morning();
        timetable.text(Week::A, 0, 1) = QStringLiteral("Matematika");
        const QDate today(2026, 12, 14), until(2027, 6, 15);
        // next() makes a fresh record for the given day: a non-null identity that differs at each
        // call, with that day first and sequence 0.
        const CalendarRecord first = CalendarRecord{}.next(today);
        const CalendarRecord second = CalendarRecord{}.next(today);
        QVERIFY(!first.identity.isNull());
        QVERIFY(first.identity != second.identity);
        QCOMPARE(first.firstDay, today);
        QCOMPARE(first.sequence, 0);
        // The same single cell gives each file a UID carrying that file's own identity.
        const auto one = eventsOf(calendarFile(timetable, first, until, budapest(), stamp)).keys();
        const auto other =
            eventsOf(calendarFile(timetable, second, until, budapest(), stamp)).keys();
        QCOMPARE(one, QList<QString>{uidOf(QStringLiteral("A-Hetfo-1"), first.identity)});
        QCOMPARE(other, QList<QString>{uidOf(QStringLiteral("A-Hetfo-1"), second.identity)});
    }

    // Exported again later, the file updates what the first one put into a calendar: the same
    // UIDs and first days, the next SEQUENCE, and a lesson that went is sent as cancelled.
    void calendarExportedAgain_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("expected"); // lines of the event in the second file
        QTest::addColumn<QStringList>("absent");   // beginnings of lines it must not have

        // "STATUS:" must not begin any line of a live event.
        const QStringList noCancel{"STATUS:"};
        // Exported again on 20 January with nothing changed, the event keeps its first export's
        // date, Monday 14 December, and its SEQUENCE goes from 0 to 1.
        QTest::newRow("unchanged: the first day stays")
            << Change([](Timetable&) {}) << "A-Hetfo-1"
            << QStringList{"DTSTART;TZID=Europe/Budapest:20261214T080000", "SEQUENCE:1",
                           "RRULE:FREQ=WEEKLY;UNTIL=20270615T215959Z", "SUMMARY:Matematika"}
            << noCancel;
        QTest::newRow("a text changed: the same event")
            << Change([](Timetable& t) { t.text(Week::A, 0, 2) = QStringLiteral("Irodalom"); })
            << "A-Hetfo-2"
            << QStringList{"DTSTART;TZID=Europe/Budapest:20261214T085500", "SEQUENCE:1",
                           "SUMMARY:Irodalom"}
            << noCancel;
        // A lesson added before the second export starts on the first Tuesday from the record's
        // first day, 15 December, and not from the day of the later export.
        QTest::newRow("a lesson added: from the first export's day")
            << Change([](Timetable& t) { t.text(Week::A, 1, 3) = QStringLiteral("Kémia"); })
            << "A-Kedd-3"
            << QStringList{"DTSTART;TZID=Europe/Budapest:20261215T095000", "SEQUENCE:1"}
            << noCancel;
        // An emptied cell stays in the file as a cancelled event at its old start, with neither a
        // rule nor a subject.
        QTest::newRow("a cell emptied: cancelled")
            << Change([](Timetable& t) { t.text(Week::A, 0, 2).clear(); }) << "A-Hetfo-2"
            << QStringList{"STATUS:CANCELLED", "SEQUENCE:1",
                           "DTSTART;TZID=Europe/Budapest:20261214T085500"}
            << QStringList{"RRULE:", "SUMMARY:"};
        // Without a bell time, the cancelled event starts at midnight of its first day and has no
        // DTEND.
        QTest::newRow("its bell time taken away: cancelled")
            << Change([](Timetable& t) { t.bells.lessons[1].reset(); }) << "A-Hetfo-1"
            << QStringList{"STATUS:CANCELLED", "SEQUENCE:1",
                           "DTSTART;TZID=Europe/Budapest:20261214T000000"}
            << QStringList{"RRULE:", "DTEND"};
    }
    void calendarExportedAgain() {
        QFETCH(Change, change);
        QFETCH(QString, cell);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        // Both exports go through the same ini file, which keeps the record between them.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kvaltor.ini"));
        Timetable timetable;
        timetable.bells = morning();
        timetable.text(Week::A, 0, 1) = QStringLiteral("Matematika");
        timetable.text(Week::A, 0, 2) = QStringLiteral("Nyelvtan");
        const QDate until(2027, 6, 15);
        const auto first = eventsOf(
            exportCalendar(path, timetable, QDate(2026, 12, 14), until, budapest(), stamp));
        change(timetable);
        const auto second = eventsOf(exportCalendar(path, timetable, QDate(2027, 1, 20), until,
                                                    budapest(), stamp.addDays(37)));
        QList<UnusableValue> unusable;
        // The record written by the first export supplies the identity for the expected UID, and
        // it must read back without any unusable value.
        const QString uid = uidOf(cell, readCalendarRecord(TIniFile(path), unusable).identity);
        QVERIFY2(unusable.isEmpty(),
                 qPrintable(unusable.value(0).key + " " + unusable.value(0).value));
        QVERIFY2(second.contains(uid), qPrintable(second.keys().join(' ')));
        for (const QString& line : expected)
            QVERIFY2(second[uid].contains(line),
                     qPrintable(line + " not in:\n" + second[uid].join('\n')));
        for (const QString& start : absent) {
            for (const QString& line : second[uid])
                QVERIFY2(!line.startsWith(start), qPrintable(line));
        }
        // Every event of the first file is still named in the second.
        for (const QString& earlier : first.keys())
            QVERIFY2(second.contains(earlier), qPrintable(earlier));
        // If the first file had this event, it had it at SEQUENCE:0.
        QVERIFY(first.value(uid).contains(QStringLiteral("SEQUENCE:0")) || !first.contains(uid));
    }

    // The record goes into a section of its own after what the file held, which stays byte for
    // byte; the timetable reads back the same, and the next export keeps the identity.
    void calendarRecordInTheTimetableFile() {
        // A copy of a stored timetable file. Its owner gets write permission, since the copy may
        // keep a read-only mode from the source.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kvaltor.ini"));
        QFile fixture(QStringLiteral(KVALTOR_SOURCE_DIR "/tests/app/data/timetable/today.ini"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray before = fixture.readAll();
        QVERIFY(fixture.copy(path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        Timetable timetable = loadTimetable(TIniFile(path)).timetable;
        timetable.bells = morning();
        // Reads the whole file, or nothing if it cannot be opened.
        const auto read = [&path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };

        exportCalendar(path, timetable, QDate(2026, 12, 14), QDate(2027, 6, 15), budapest(), stamp);
        const QByteArray once = read();
        // The original bytes stay first, and what follows must be exactly the record's section
        // with CRLF line ends.
        QVERIFY(once.startsWith(before));
        // Captures the identity, the sequence number and the lesson list. The first day must read
        // 2026-12-14 after both exports, so the second export keeps it.
        const QRegularExpression record(QStringLiteral(
            "^\\[Naptar\\]\r\nAzonosito=([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-"
            "[0-9a-f]{12})\r\nKezdet=2026-12-14\r\nSorszam=(\\d+)\r\nOrak=([A-Z0-9,-]*)\r\n$"));
        const QRegularExpressionMatch first =
            record.match(QString::fromLatin1(once.mid(before.size())));
        QVERIFY2(first.hasMatch(), once.mid(before.size()).constData());
        QCOMPARE(first.captured(2), QStringLiteral("0"));
        const LoadedTimetable loaded = loadTimetable(TIniFile(path));
        QCOMPARE(loaded.problems, QStringList());
        Timetable withoutBells = timetable;
        withoutBells.bells = {};
        // The bell times were set only in memory and the export does not write them. The reloaded
        // timetable therefore equals the original without bells, and the record section raises no
        // load problem.
        QCOMPARE(loaded.timetable, withoutBells);

        exportCalendar(path, timetable, QDate(2027, 2, 1), QDate(2027, 6, 15), budapest(), stamp);
        const QByteArray twice = read();
        QVERIFY(twice.startsWith(before));
        const QRegularExpressionMatch second =
            record.match(QString::fromLatin1(twice.mid(before.size())));
        QVERIFY2(second.hasMatch(), twice.mid(before.size()).constData());
        // Exported again, the file keeps the same identity and lessons, with the sequence one
        // higher.
        QCOMPARE(second.captured(1), first.captured(1));
        QCOMPARE(second.captured(2), QStringLiteral("1"));
        QCOMPARE(second.captured(3), first.captured(3));
    }

    // A damaged record was named at the start; the next export replaces it with a new one.
    void damagedCalendarRecordReplaced() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kvaltor.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // None of the values can be used: the identity is not a UUID, and the first day and
        // sequence are not a date and a number.
        file.write("[Naptar]\r\nAzonosito=nem-uuid\r\nKezdet=tegnap\r\nSorszam=x\r\n");
        file.close();
        // Loading reports the damaged record as one problem.
        QCOMPARE(loadTimetable(TIniFile(path)).problems.size(), 1);
        Timetable timetable;
        timetable.bells = morning();
        timetable.text(Week::A, 0, 1) = QStringLiteral("Matematika");
        exportCalendar(path, timetable, QDate(2026, 12, 14), QDate(2027, 6, 15), budapest(), stamp);
        QList<UnusableValue> unusable;
        // The export wrote a fresh record: a new identity, the export's day as first day, sequence
        // 0 and only the one exported cell.
        const CalendarRecord record = readCalendarRecord(TIniFile(path), unusable);
        QVERIFY(unusable.isEmpty());
        QVERIFY(!record.identity.isNull());
        QCOMPARE(record.firstDay, QDate(2026, 12, 14));
        QCOMPARE(record.sequence, 0);
        QCOMPARE(record.lessons, (std::set<LessonCell>{{Week::A, 0, 1}}));
    }

    // A file the program never writes into cannot keep the identity: no calendar, a Hungarian
    // sentence saying why, and the file as it was.
    void calendarWithoutAFileToKeepItsRecord() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kvaltor.ini"));
        // A folder stands at the file's path, so the record has nowhere to be written.
        QVERIFY(QDir().mkpath(path)); // a folder by the file's name
        Timetable timetable;
        timetable.bells = morning();
        timetable.text(Week::A, 0, 1) = QStringLiteral("Matematika");
        try {
            exportCalendar(path, timetable, QDate(2026, 12, 14), QDate(2027, 6, 15), budapest(),
                           stamp);
            QFAIL("no error");
        } catch (const KvaltorError& error) {
            // The message begins with a fixed Hungarian sentence and contains the path with native
            // separators. Afterwards the folder is still there.
            QVERIFY2(error.message().startsWith(QStringLiteral("A naptár nem készült el")),
                     qPrintable(error.message()));
            QVERIFY(error.message().contains(QDir::toNativeSeparators(path)));
        }
        QVERIFY(QFileInfo(path).isDir());
    }

    // DTSTAMP is the moment in UTC, whatever zone the moment was given in.
    void calendarStampInUtc() {
        Timetable timetable;
        timetable.bells = morning();
        timetable.text(Week::A, 0, 1) = QStringLiteral("Matematika");
        // 18:01:55 in Budapest in December is at UTC+1, so DTSTAMP reads 17:01:55Z.
        const QDateTime local(QDate(2026, 12, 14), QTime(18, 1, 55), budapest());
        const QStringList lines =
            contentLines(calendarFile(timetable, CalendarRecord{identity, QDate(2026, 9, 1), 0, {}},
                                      QDate(2027, 6, 15), budapest(), local));
        QVERIFY(lines.contains(QStringLiteral("DTSTAMP:20261214T170155Z")));
        // The export's own moment is taken in UTC, never converted from the local clock by the
        // C library (which reads TZ its own way on Windows).
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // exportStamp() must give a UTC moment within a minute of the test's own reading of the
        // clock.
        const QDateTime exported = exportStamp();
        QCOMPARE(exported.timeSpec(), Qt::UTC);
        QVERIFY(std::abs(exported.secsTo(now)) < 60);
    }

    // Lessons at 8:00 are at 8:00 on the school's clock: a system zone that names no place is
    // taken for Budapest's.
    void lessonZoneOfTheSystem_data() {
        // Zone ids that name a place are kept as they are. UTC, GMT, the Etc zones, a bare offset
        // and an empty zone all give Europe/Budapest.
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<QByteArray>("lessons");
        QTest::newRow("a place") << QByteArray("Europe/Vienna") << QByteArray("Europe/Vienna");
        QTest::newRow("another continent")
            << QByteArray("America/New_York") << QByteArray("America/New_York");
        QTest::newRow("UTC") << QByteArray("UTC") << QByteArray("Europe/Budapest");
        QTest::newRow("Etc/UTC") << QByteArray("Etc/UTC") << QByteArray("Europe/Budapest");
        QTest::newRow("GMT") << QByteArray("GMT") << QByteArray("Europe/Budapest");
        QTest::newRow("Etc/GMT-1") << QByteArray("Etc/GMT-1") << QByteArray("Europe/Budapest");
        QTest::newRow("a bare offset") << QByteArray("UTC+01:00") << QByteArray("Europe/Budapest");
        QTest::newRow("no zone") << QByteArray() << QByteArray("Europe/Budapest");
    }
    void lessonZoneOfTheSystem() {
        QFETCH(QByteArray, system);
        QFETCH(QByteArray, lessons);
        // An empty id means no zone at all, a default-constructed QTimeZone.
        const QTimeZone zone = system.isEmpty() ? QTimeZone() : QTimeZone(system);
        // Windows' zone data lacks some of the names.
        if (!system.isEmpty() && !zone.isValid())
            QSKIP("a zone this system does not know");
        QCOMPARE(lessonZone(zone).id(), lessons);
    }

    // No METHOD: the file is for importing, not a scheduling message.
    void calendarHasNoMethod() {
        Timetable timetable;
        timetable.bells = morning();
        timetable.text(Week::A, 0, 1) = QStringLiteral("Matematika");
        // Every content line is checked after unfolding, so a METHOD split across a fold would
        // still be found.
        for (const QString& line : contentLines(calendarOf(timetable)))
            QVERIFY2(!line.startsWith(QStringLiteral("METHOD")), qPrintable(line));
    }

    // The dialog's suggestion is a whole path in a folder that is there.
    void suggestedPath_data() {
        // Three cases: a Documents folder that exists, one that is named but missing, and none
        // named. The last two fall back to the home folder.
        QTest::addColumn<bool>("documentsThere");
        QTest::addColumn<bool>("documentsSet");
        QTest::newRow("Documents") << true << true;
        QTest::newRow("no Documents folder: home") << false << true;
        QTest::newRow("no Documents setting: home") << false << false;
    }
    void suggestedPath() {
        QFETCH(bool, documentsThere);
        QFETCH(bool, documentsSet);
        QTemporaryDir home;
        const QString documents = home.filePath(QStringLiteral("Documents"));
        if (documentsThere)
            QVERIFY(QDir().mkpath(documents));
        // The suggestion is "Órarend.pdf" in the chosen folder, given as an absolute path whose
        // folder exists.
        const QString path =
            ExportChoice::suggestedPath(documentsSet ? documents : QString(), home.path());
        QCOMPARE(
            path,
            QDir(documentsThere ? documents : home.path()).filePath(QStringLiteral("Órarend.pdf")));
        QVERIFY(QDir::isAbsolutePath(path));
        QVERIFY(QFileInfo(QFileInfo(path).absolutePath()).isDir());
    }

    // Lines of at most 75 octets ended by CRLF, folded between UTF-8 sequences, never inside one.
    void calendarLinesAreFolded_data() {
        // The rows push the summary line around the 75-octet limit and put two-octet letters
        // across the fold in both alignments, since a leading ASCII letter shifts every sequence
        // by one octet. Others add four-octet characters, or let escaping turn each comma into two
        // octets near the fold.
        QTest::addColumn<QString>("subject");
        QTest::newRow("short") << "Irodalom";
        QTest::newRow("66 letters: the line is exactly 75 octets") << QString(66, u'x');
        QTest::newRow("67 letters: one octet over") << QString(67, u'x');
        QTest::newRow("two-octet letters across the fold") << QString(120, u'ő');
        QTest::newRow("one ASCII then two-octet letters") << u'x' + QString(120, u'é');
        QTest::newRow("four-octet characters") << QString::fromUtf8(QByteArray(
            "\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A"
            "\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A"
            "\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A"
            "\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A\xF0\x9F\x93\x9A x"));
        QTest::newRow("escapes across the fold") << QString(70, u',') + QStringLiteral("\n;\\");
    }
    void calendarLinesAreFolded() {
        QFETCH(QString, subject);
        Timetable timetable;
        timetable.bells = morning();
        timetable.text(Week::A, 0, 1) = subject;
        const QByteArray file = calendarOf(timetable);
        QVERIFY(file.endsWith("\r\n"));
        // Splitting at LF leaves each physical line with its CR, plus an empty last piece after
        // the final CRLF.
        QList<QByteArray> physical = file.split('\n');
        physical.removeLast(); // after the last CRLF
        for (const QByteArray& line : physical) {
            QVERIFY2(line.endsWith('\r'), line.constData());
            // chopped(1) removes the CR; what remains must hold no other CR and at most 75 octets.
            const QByteArray content = line.chopped(1);
            QVERIFY2(!content.contains('\r'), content.constData());
            QVERIFY2(content.size() <= 75, content.constData());
            // A whole UTF-8 text by itself: no sequence cut in two.
            QVERIFY2(QString::fromUtf8(content).toUtf8() == content, content.constData());
            // A continuation starts with a blank, never with the rest of a character.
            QVERIFY(content.isEmpty() || (static_cast<unsigned char>(content[0]) & 0xC0) != 0x80);
        }
        const QStringList lines = contentLines(file);
        // After unfolding, the SUMMARY line must hold the escaped, trimmed subject, so folding
        // loses no octet.
        QVERIFY(lines.contains(QStringLiteral("SUMMARY:") + Ical::escapedText(subject.trimmed())));
    }

    // The zone's rules around the span: Budapest's clocks go forward on the last Sunday of March
    // at 2:00 and back on the last Sunday of October at 3:00.
    void calendarCarriesTheZone() {
        Timetable timetable;
        timetable.bells = morning();
        timetable.text(Week::A, 0, 1) = QStringLiteral("Matematika");
        // The unfolded lines are joined with LF, so whole blocks can be searched for.
        const QString text = contentLines(calendarOf(timetable)).join('\n');
        QVERIFY(text.contains(QStringLiteral("BEGIN:VTIMEZONE\nTZID:Europe/Budapest\n")));
        // Both clock changes fall inside the span: back to UTC+1 on 25 October 2026 at 3:00, and
        // forward to UTC+2 on 28 March 2027 at 2:00.
        QVERIFY(text.contains(QStringLiteral("BEGIN:STANDARD\nDTSTART:20261025T030000\n"
                                             "TZOFFSETFROM:+0200\nTZOFFSETTO:+0100\n")));
        QVERIFY(text.contains(QStringLiteral("BEGIN:DAYLIGHT\nDTSTART:20270328T020000\n"
                                             "TZOFFSETFROM:+0100\nTZOFFSETTO:+0200\n")));
        QVERIFY(text.startsWith(QStringLiteral("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:")));
        QVERIFY(text.endsWith(QStringLiteral("END:VCALENDAR")));
    }

    // The file read back by an independent parser, its recurrences expanded over a whole school
    // year: the right weekdays and wall-clock times across both changes of the clocks, and A and B
    // weeks alternating across the new year.
    void calendarThroughAnIndependentParser_data() {
        QTest::addColumn<bool>("twoWeeks");
        QTest::addColumn<int>("reminder");
        QTest::newRow("one week") << false << 0;
        QTest::newRow("A and B weeks, with a reminder") << true << 3;
    }
    void calendarThroughAnIndependentParser() {
        QFETCH(bool, twoWeeks);
        QFETCH(int, reminder);
        // A fixed interpreter path is used. Probing it for both modules, within 30 seconds, turns
        // a missing library into a skip instead of a failure.
        const QString python = QStringLiteral("/usr/bin/python3");
        const QString checker = QString::fromUtf8(KVALTOR_SOURCE_DIR "/tests/e2e/check_ics.py");
        QProcess probe;
        probe.start(python, {"-c", "import icalendar, recurring_ical_events"});
        if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit ||
            probe.exitCode() != 0)
            QSKIP("python3-icalendar and python3-recurring-ical-events are not installed");

        Timetable timetable;
        timetable.bells = morning();
        timetable.bells.lessons[0] = at(7, 5, 7, 50);
        timetable.reminderMinutes = reminder;
        timetable.twoWeeks = twoWeeks;
        timetable.anchorMonday = QDate(2026, 12, 28); // the week across the new year is A
        QJsonArray events;
        // Each added cell is also described to the checker: its weekday, its start and end as H:mm
        // and, with two weeks, its week letter (JSON null otherwise). The bell time is
        // dereferenced, so only lessons that have times may be added.
        auto add = [&](Week week, int day, int lesson, const QString& subject) {
            timetable.text(week, day, lesson) = subject;
            const LessonTime& time = *timetable.bells.lessons[lesson];
            events.append(QJsonObject{
                {"summary", subject},
                {"weekday", day},
                {"start", time.start.toString("H:mm")},
                {"end", time.end.toString("H:mm")},
                {"week", twoWeeks ? QJsonValue(week == Week::A ? "A" : "B") : QJsonValue()}});
        };
        // The subjects carry a comma, a semicolon, a backslash and a long accented tail, so the
        // parser must also undo escaping and folding.
        add(Week::A, 0, 0, QStringLiteral("Gyógytesi, 0. óra"));
        add(Week::A, 0, 1, QStringLiteral("Matematika; témazáró"));
        add(Week::A, 2, 3,
            QStringLiteral("Magyar nyelv és irodalom \\ fogalmazás ") + QString(30, u'ő'));
        add(Week::A, 4, 4, QStringLiteral("Osztályfőnöki"));
        if (twoWeeks) {
            add(Week::B, 0, 1, QStringLiteral("Fizika"));
            add(Week::B, 4, 4, QStringLiteral("Ének-zene"));
        }
        const QDate first(2026, 9, 1), until(2027, 6, 15);
        QTemporaryDir dir;
        QFile ics(dir.filePath("t.ics"));
        QVERIFY(ics.open(QIODevice::WriteOnly));
        ics.write(calendarOf(timetable, first, until));
        ics.close();
        QFile spec(dir.filePath("t.json"));
        QVERIFY(spec.open(QIODevice::WriteOnly));
        // Beside the file, the checker gets the zone, the span, the anchor, the reminder and the
        // expected events. A non-zero exit fails the test and shows the checker's error output.
        spec.write(
            QJsonDocument(QJsonObject{{"zone", "Europe/Budapest"},
                                      {"first", first.toString(Qt::ISODate)},
                                      {"until", until.toString(Qt::ISODate)},
                                      {"anchor", timetable.anchorMonday.toString(Qt::ISODate)},
                                      {"reminder", reminder},
                                      {"events", events}})
                .toJson());
        spec.close();
        QProcess check;
        check.start(python, {checker, ics.fileName(), spec.fileName()});
        QVERIFY(check.waitForFinished(60000));
        QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
                 check.readAllStandardError().constData());
    }

    // Each row gives the name typed and the type selected in the dialog, with the path and format
    // expected from them.
    void target_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("format");
        const QString pdf = QStringLiteral("PDF dokumentum (*.pdf)");
        const QString png = QStringLiteral("PNG kép (*.png)");
        const QString ics = QStringLiteral("Naptár (*.ics)");
        QTest::newRow("extension as selected")
            << "/d/a.pdf" << pdf << "/d/a.pdf" << int(ExportFormat::Pdf);
        QTest::newRow("extension wins over the selection")
            << "/d/a.png" << pdf << "/d/a.png" << int(ExportFormat::Png);
        // A known extension decides the format even against the selection, and it is recognised in
        // any letter case, as ".ICS" shows.
        QTest::newRow("calendar typed, PNG selected")
            << "/d/a.ICS" << png << "/d/a.ICS" << int(ExportFormat::Calendar);
        // Without an extension, the selected type's extension is appended. A trailing dot is
        // replaced the same way, and a dot in a folder name does not count as one.
        QTest::newRow("no extension: the selected type's")
            << "/d/Órarend" << ics << "/d/Órarend.ics" << int(ExportFormat::Calendar);
        QTest::newRow("a trailing dot") << "/d/a." << png << "/d/a.png" << int(ExportFormat::Png);
        QTest::newRow("a dot in the folder only")
            << "/d.x/a" << pdf << "/d.x/a.pdf" << int(ExportFormat::Pdf);
        // An unknown extension stays in the name, and the selection decides the format.
        QTest::newRow("another extension kept, selected type")
            << "/d/a.txt" << png << "/d/a.txt" << int(ExportFormat::Png);
    }
    void target() {
        QFETCH(QString, typed);
        QFETCH(QString, selected);
        QFETCH(QString, path);
        QFETCH(int, format);
        const ExportTarget answer = ExportChoice::target(typed, selected);
        QCOMPARE(answer.path, path);
        QCOMPARE(int(answer.format), format);
    }

    void typeListOffersTheCalendarOnlyWithBellTimes() {
        // The calendar type is offered only when the argument says bell times exist.
        QCOMPARE(ExportChoice::filters(false),
                 QStringList({"PDF dokumentum (*.pdf)", "PNG kép (*.png)"}));
        QCOMPARE(ExportChoice::filters(true),
                 QStringList({"PDF dokumentum (*.pdf)", "PNG kép (*.png)", "Naptár (*.ics)"}));
    }

    void comingSchoolYearEnd_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("end");
        // The coming end of the school year is the first 15 June on or after today. The day itself
        // counts, and the day after moves the end to the next year.
        QTest::newRow("autumn") << QDate(2026, 12, 14) << QDate(2027, 6, 15);
        QTest::newRow("spring") << QDate(2027, 3, 1) << QDate(2027, 6, 15);
        QTest::newRow("the day itself") << QDate(2027, 6, 15) << QDate(2027, 6, 15);
        QTest::newRow("the day after") << QDate(2027, 6, 16) << QDate(2028, 6, 15);
    }
    void comingSchoolYearEnd() {
        QFETCH(QDate, today);
        QFETCH(QDate, end);
        QCOMPARE(ExportChoice::comingSchoolYearEnd(today), end);
    }

    // A folder that cannot take the file: the error names the path, and a file already there
    // stays as it was.
    void unwritableTargetLosesNothing() {
        // A plain file stands where the target's folder should be, so writing inside it must fail.
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
        file.close();
        const QString path = blocker + QStringLiteral("/Órarend.pdf");
        try {
            // The failure must come as a KvaltorError naming the path with native separators, and
            // the old file must keep its "old" content.
            writeExportFile(path, "new");
            QFAIL("no error");
        } catch (const KvaltorError& error) {
            QVERIFY2(error.message().contains(QDir::toNativeSeparators(path)),
                     qPrintable(error.message()));
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old"));

        const QString good = dir.filePath(QStringLiteral("Órarend.ics"));
        // Writing twice to a good path leaves the second content. Afterwards the folder holds
        // exactly two files, hidden ones included: the blocker and the target.
        writeExportFile(good, "one");
        writeExportFile(good, "two");
        QFile written(good);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("two"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // After the dialog: a new name is made without a question, a plain file is replaced only after
    // "Igen", and anything else is named in a box instead of a question, with nothing to replace.
    void overwriteQuestionNamesWhatIsThere_data() {
        using namespace Qt::StringLiterals;
        // "there" chooses what stands at the path before the question: nothing, a plain file, a
        // folder, or a link whose target does not exist.
        QTest::addColumn<QString>("there");
        QTest::addColumn<QString>("answer"); // the button pressed in the box, empty for no box
        QTest::addColumn<QString>("box");    // its text, after the name
        QTest::addColumn<int>("intent");     // -1: nothing to be written
        const QString question = u" már létezik.\nSzeretné lecserélni?"_s;
        // A new name gives Create and no box. A plain file gives the replace question, where
        // "&Igen" gives Replace and "&Nem" gives nothing. A folder or a dangling link gives an
        // OK-only box and nothing to write.
        QTest::newRow("nothing") << "nothing" << QString() << QString() << int(WriteIntent::Create);
        QTest::newRow("a file, Igen") << "file"
                                      << "&Igen" << question << int(WriteIntent::Replace);
        QTest::newRow("a file, Nem") << "file"
                                     << "&Nem" << question << -1;
        QTest::newRow("a folder") << "folder"
                                  << "OK" << u": ez egy mappa; nem írom felül"_s << -1;
        QTest::newRow("a link to nothing")
            << "dangling"
            << "OK" << u": egy sehová sem mutató hivatkozás; nem hozok létre rajta át fájlt"_s
            << -1;
    }
    void overwriteQuestionNamesWhatIsThere() {
        using namespace Qt::StringLiterals;
        QFETCH(QString, there);
        QFETCH(QString, answer);
        QFETCH(QString, box);
        QFETCH(int, intent);
        if (there == "dangling" && runningUnderWine())
            QSKIP("a link there is a shortcut file");
        QTemporaryDir dir;
        const QString path = dir.filePath(u"orarend.pdf"_s);
        if (there == "file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (there == "folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (there == "dangling") {
            // The link points at a file that must still not exist at the end, so the question must
            // not create anything through the link.
            QVERIFY(QFile::link(dir.filePath(u"planted_by_other"_s), path));
        }
        QString shown;
        QTimer press;
        press.setInterval(20);
        // Every 20 ms, any active modal box has its text recorded, and the button whose label
        // matches the row's answer, mnemonic ampersand included, is clicked. When no box appears,
        // shown stays empty.
        connect(&press, &QTimer::timeout, this, [&] {
            auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (message == nullptr)
                return;
            shown = message->text();
            for (QAbstractButton* button : message->buttons()) {
                if (button->text() == answer) {
                    press.stop();
                    button->click();
                }
            }
        });
        press.start();
        // askOverwrite blocks while its box runs, and the timer answers the box from inside that
        // loop.
        const std::optional<WriteIntent> chosen = askOverwrite(nullptr, path);
        press.stop();
        // -1 stands for the empty optional, meaning nothing is to be written.
        QCOMPARE(chosen ? int(*chosen) : -1, intent);
        QCOMPARE(shown, box.isEmpty() ? QString() : u"orarend.pdf"_s + box);
        QVERIFY(!QFile::exists(dir.filePath(u"planted_by_other"_s)));
    }

    // "Exportálás…" closes the program's own group of the window menu; without bell times its
    // tooltip says why there is no calendar.
    void menuItem_data() {
        QTest::addColumn<bool>("bells");
        QTest::newRow("no bell times") << false;
        QTest::newRow("bell times") << true;
    }
    void menuItem() {
        QFETCH(bool, bells);
        TForm1 form;
        if (bells) {
            // With bells, the form is given a copy of its own timetable that has bell times,
            // before the menu opens.
            Timetable timetable = form.timetable();
            timetable.bells = morning();
            form.showTimetable(timetable);
        }
        // The window menu is opened at its anchor and fetched from the provider, and the Export
        // action is found by its object name.
        form.Prov->openWindowMenu(form.Prov->windowMenuAnchor());
        QMenu* menu = form.Prov->windowMenu();
        QVERIFY(menu != nullptr);
        auto* item = menu->findChild<QAction*>(QStringLiteral("Export"));
        QVERIFY(item != nullptr);
        QCOMPARE(item->text(), QStringLiteral("Exportálás…"));
        const QList<QAction*> actions = menu->actions();
        const qsizetype at = actions.indexOf(item);
        // Export comes after the StartAtLogin item and is followed by a separator and then the
        // "Előző méret" item.
        QVERIFY(at > actions.indexOf(menu->findChild<QAction*>(QStringLiteral("StartAtLogin"))));
        QVERIFY(actions[at + 1]->isSeparator());
        QCOMPARE(actions[at + 2]->text(), QStringLiteral("Előző méret"));
        QCOMPARE(item->toolTip().contains(QStringLiteral("csengetési rend nélkül nem érhető el")),
                 !bells);
        // Once the menu is hidden, the provider no longer hands it out.
        menu->hide();
        QTRY_VERIFY(form.Prov->windowMenu() == nullptr);
    }

    // Through the menu and the dialog: a name typed without an extension takes the selected
    // type's; a folder that cannot be written gives the error box with the path, and the file
    // already there stays.
    void throughTheDialog() {
        // The test answers a Qt file dialog, so it is skipped when runningUnderWine() is true.
        if (runningUnderWine())
            QSKIP("Windows' own save dialog stands in for the Qt dialog this test answers");
        QTemporaryDir dir;
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ErrorBoxRecorder errors;
        // The dialog runs its own loop: a timer inside it answers the dialog.
        auto choose = [&form](const QString& name, const QString& filter) {
            QString title, suggested;
            QTimer answer;
            answer.setInterval(20);
            // The timer stops as soon as it finds a dialog, so each call answers exactly one
            // dialog. The title and the suggested name are recorded before anything in the dialog
            // changes.
            connect(&answer, &QTimer::timeout, &form, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr)
                    return;
                answer.stop();
                title = dialog->windowTitle();
                suggested = QFileInfo(dialog->selectedFiles().value(0)).fileName();
                dialog->selectNameFilter(filter);
                // The filter is selected and its signal emitted by hand, so anything that follows
                // the user's choice of type sees this choice too.
                emit dialog->filterSelected(filter);
                // Typed into the name field, as a user does: the dialog's own later look at its
                // folder (its file list loads while it opens) leaves a field with the focus alone,
                // where a selectFile() may be overwritten by it.
                auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(nameField != nullptr);
                nameField->setFocus();
                nameField->setText(name);
                // accept is invoked through the meta-object system.
                QMetaObject::invokeMethod(dialog, "accept");
            });
            answer.start();
            form.Prov->openWindowMenu(form.Prov->windowMenuAnchor());
            form.Prov->windowMenu()->findChild<QAction*>(QStringLiteral("Export"))->trigger();
            // Waits until the timer has answered, then until no modal widget is left open.
            QTRY_VERIFY(!answer.isActive());
            QCOMPARE(title, QStringLiteral("Exportálás"));
            QCOMPARE(suggested, QStringLiteral("Órarend.pdf"));
            QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        };
        // "kép" has no extension, so the PNG selection makes it "kép.png". The result is a picture
        // at twice the form's size, with no error recorded.
        choose(dir.filePath(QStringLiteral("kép")), QStringLiteral("PNG kép (*.png)"));
        QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("kép.png"))));
        QImage picture(dir.filePath(QStringLiteral("kép.png")));
        QCOMPARE(picture.size(), form.size() * 2);
        QCOMPARE(errors.lines(), QStringList());

        // The picture file just written is now used as a folder, so the write fails. This gives
        // one error box naming the path, and the picture keeps its size.
        const QString blocked = dir.filePath(QStringLiteral("kép.png")) + QStringLiteral("/x.pdf");
        choose(blocked, QStringLiteral("PDF dokumentum (*.pdf)"));
        QTRY_COMPARE(errors.boxes.size(), std::size_t(1));
        QVERIFY2(errors.boxes[0].text.contains(QDir::toNativeSeparators(blocked)),
                 qPrintable(errors.lines().join('\n')));
        QCOMPARE(QImage(dir.filePath(QStringLiteral("kép.png"))).size(), form.size() * 2);
    }

    // The picture holds the whole window, its skinned title bar too, at twice the scale.
    void pictureOfTheWindow_data() {
        QTest::addColumn<QString>("skin");
        QTest::newRow("Alu") << "Alu";
        QTest::newRow("Fa") << "Fa";
        QTest::newRow("KékÜveg") << "KékÜveg";
    }
    void pictureOfTheWindow() {
        QFETCH(QString, skin);
        TForm1 form;
        // Each row draws the window under one of the three skins.
        form.sSkinManager1->setSkinName(skin);
        // windowPicture gives twice the window's pixels, at a device pixel ratio of 2.0.
        const QImage picture = windowPicture(&form);
        QCOMPARE(picture.size(), form.size() * 2);
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        // The same as the window paints itself, title bar included.
        QImage screen(form.size(), QImage::Format_ARGB32_Premultiplied);
        screen.fill(Qt::transparent);
        form.render(&screen);
        const QImage halved =
            picture.scaled(form.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QPoint title = form.Prov->titleRect().center();
        // The centre of the title bar must be opaque, so the skinned frame is part of the picture.
        QVERIFY(qAlpha(picture.pixel(title * 2)) == 255);
        // Three points are compared between the form's own render and the picture scaled back
        // down: the title bar, just above the bottom edge, and the client area. Smoothing is
        // allowed a difference below 40 in each colour channel.
        for (const QPoint p : {title, QPoint(form.width() / 2, form.height() - 3),
                               form.clientArea()->geometry().center()}) {
            const QColor a = screen.pixelColor(p), b = halved.pixelColor(p);
            QVERIFY2(std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
                         std::abs(a.blue() - b.blue()) < 40,
                     qPrintable(QStringLiteral("%1,%2: %3 vs %4")
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(a.name(), b.name())));
        }
    }

    // One landscape A4 page whose text is text: every subject with its accents, each lesson's
    // number and bell time, the days' names, "A hét" and "B hét" with two weeks.
    void pdfPage_data() {
        QTest::addColumn<bool>("twoWeeks");
        QTest::newRow("one week") << false;
        QTest::newRow("A and B weeks") << true;
    }
    void pdfPage() {
        QFETCH(bool, twoWeeks);
        Timetable timetable;
        timetable.bells = morning();
        // Lesson 9 gets 15:30–16:15 so a late lesson is printed. Lesson 8 has no bell time and
        // holds a text repeated 20 times, which the page is expected to cut short with "…".
        timetable.bells.lessons[9] = at(15, 30, 16, 15);
        timetable.text(Week::A, 0, 1) = QStringLiteral("Matematika");
        timetable.text(Week::A, 4, 9) = QStringLiteral("Szakkör");
        timetable.text(Week::A, 2, 3) = QStringLiteral("Magyar nyelv és irodalom, fogalmazás");
        timetable.text(Week::A, 1, 8) = QStringLiteral("Őrült hosszú szöveg ").repeated(20);
        timetable.twoWeeks = twoWeeks;
        timetable.anchorMonday = QDate(2026, 9, 7);
        timetable.text(Week::B, 3, 2) = QStringLiteral("Ütős Űrfizika");
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        // Written into memory, so the first checks need no external tool.
        writeTimetablePdf(buffer, timetable, QFont(QStringLiteral("DejaVu Sans")));
        QVERIFY(bytes.startsWith("%PDF-"));
        // The page object is counted with each kind of whitespace that may follow "/Type /Page",
        // so there must be exactly one page in all.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                     bytes.count("/Type /Page "),
                 1);

        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
        // The text and font checks need pdftotext and pdffonts; without them the test skips after
        // the page count.
        if (pdftotext.isEmpty() || pdffonts.isEmpty())
            QSKIP("poppler-utils are not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        auto run = [](const QString& program, const QStringList& arguments) {
            QProcess process;
            process.start(program, arguments);
            process.waitForFinished(30000);
            return QString::fromUtf8(process.readAllStandardOutput());
        };
        const QString text = run(pdftotext, {QStringLiteral("-raw"), path, QStringLiteral("-")});
        // Line breaks from the layout become spaces and runs of spaces collapse, so a subject
        // wrapped across lines is still found.
        const QString flat = QString(text).replace(u'\n', u' ').simplified();
        QStringList expected{
            "Hétfő",     "Kedd",        "Szerda",  "Csütörtök",
            "Péntek",    "Matematika",  "Szakkör", "Magyar nyelv és irodalom, fogalmazás",
            "8:00–8:45", "15:30–16:15", "9.",      "Őrült hosszú szöveg",
            "…"};
        // The second week's heading and subject appear only with two weeks, and without two weeks
        // "B hét" must be absent.
        if (twoWeeks)
            expected << "A hét"
                     << "B hét"
                     << "Ütős Űrfizika";
        for (const QString& word : expected)
            QVERIFY2(flat.contains(word), qPrintable(word + " not in:\n" + text));
        if (!twoWeeks)
            QVERIFY(!flat.contains(QStringLiteral("B hét")));

        const QString info = run(QStringLiteral("pdfinfo"), {path});
        // A page of 841 or 842 by 595 points is A4 in landscape.
        QVERIFY2(info.contains(
                     QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d*)? x 595"))),
                 qPrintable(info));
        // pdffonts prints two header lines, then one line per font.
        const QStringList fonts = run(pdffonts, {path}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts)
            // The columns emb, sub, uni, object, generation: embedded, with a Unicode map.
            QVERIFY2(font.contains(QRegularExpression(
                         QStringLiteral("\\syes\\s+(yes|no)\\s+yes\\s+\\d+\\s+\\d+\\s*$"))),
                     qPrintable(font));
    }
};

QTEST_MAIN(ExportTest)
#include "tst_export.moc"
