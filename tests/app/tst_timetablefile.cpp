/*
 * Tests loading and saving the timetable INI file. It reads every setting from fixtures and checks
 * that a file from an earlier program keeps its bytes when nothing new changes. It also
 * round-trips each setting, reports damaged values while keeping their bytes, follows the file's
 * encoding and line ends, and merges with another writer's changes. Each test writes bytes to a
 * fresh path, loads them through loadTimetable and saves with saveTimetable. The save takes the
 * timetable both as loaded and as it is now, and the difference between the two is all it may
 * change.
 */
#include "app/TimetableFile.h"
#include "platform/text/Cp1250.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// today.ini: the file today's program writes for four texts and the skin "Fa".
// new_sections.ini: the same with every school-day setting, lessons 0 and 9, and a B week.
QByteArray fixture(const QString& name) {
    // KVALTOR_TEST_DATA is a path given when the test is built; a missing fixture gives empty
    // bytes here instead of failing.
    QFile file(QStringLiteral(KVALTOR_TEST_DATA "/timetable/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Change = std::function<void(Timetable&)>;
} // namespace
// Registers the std::function type so everySettingComesBack rows can carry a change as data; the
// macro has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Change)
namespace {

// Builds a bell slot from start and end times, for example lesson(7, 5, 7, 50) for 7:05 to 7:50.
LessonTime lesson(int startHour, int startMinute, int endHour, int endMinute) {
    return {QTime(startHour, startMinute), QTime(endHour, endMinute)};
}

// The file in another encoding or with other line ends, as an editor may have saved it.
QByteArray recoded(const QByteArray& cp1250, const QString& how) {
    // Decodes the Windows-1250 fixture and turns CRLF into LF when asked. A UTF-8 request adds the
    // EF BB BF mark, and UTF-16 writes FF FE and then each 16-bit unit. Anything else is encoded
    // back to Windows-1250.
    QString text = Cp1250::decode(cp1250);
    if (how.contains(u"LF"))
        text.replace(u"\r\n"_s, u"\n"_s);
    if (how.startsWith(u"UTF-8"))
        return "\xEF\xBB\xBF" + text.toUtf8();
    if (how.startsWith(u"UTF-16")) {
        QByteArray out("\xFF\xFE");
        for (const QChar c : text)
            out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        return out;
    }
    return Cp1250::encode(text);
}
} // namespace

class TestTimetableFile final : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

    // Truncate lets a shorter file replace a longer one fully, and the write must report every
    // byte as written.
    void writeFile(const QByteArray& bytes) {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray readFile() const {
        QFile file(m_path);
        // A missing file reads as the marker <missing>, so a byte comparison cannot match it by
        // accident.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Each load opens a new TIniFile on the path, so it sees the bytes on disk at that moment.
    LoadedTimetable load() const { return loadTimetable(TIniFile(m_path)); }
    // asLoaded is the baseline the save measures now against, and only keys that differ between
    // the two are the save's to change.
    void save(const Timetable& asLoaded, const Timetable& now) {
        TIniFile file(m_path);
        saveTimetable(file, asLoaded, now);
    }

private slots:
    // Removing the file means every test starts with no file until it writes one.
    void init() {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(u"kvaltor.ini"_s);
        QFile::remove(m_path);
    }

    // Uses the fuller fixture, which has both extra rows (lessons 0 and 9), B-week texts, a skin,
    // bells, two-week mode and a reminder, and expects no problems.
    void readsEverySetting() {
        writeFile(fixture(u"new_sections.ini"_s));
        const LoadedTimetable loaded = load();
        QCOMPARE(loaded.problems, QStringList());
        const Timetable& timetable = loaded.timetable;
        QCOMPARE(timetable.text(Week::A, 0, 1), u"Matek"_s);
        QCOMPARE(timetable.text(Week::A, 1, 4), u"Ének-zene"_s);
        QCOMPARE(timetable.text(Week::A, 0, 0), u"Úszás"_s);
        QCOMPARE(timetable.text(Week::A, 4, 9), u"Szakkör"_s);
        QCOMPARE(timetable.text(Week::B, 0, 1), u"Fizika"_s);
        QCOMPARE(timetable.text(Week::B, 0, 3), u"Ének-zene"_s);
        QCOMPARE(timetable.text(Week::B, 4, 0), u"Korcsolya"_s);
        QCOMPARE(timetable.text(Week::B, 4, 8), u"Tesi"_s);
        QCOMPARE(timetable.skinName, u"Fa"_s);
        BellSchedule bells = BellSchedule::common();
        bells.lessons[0] = lesson(7, 5, 7, 50);
        // The fixture's bells equal the common schedule except lesson 0.
        QCOMPARE(timetable.bells, bells);
        QVERIFY(!timetable.rowSwitchedOff[0]);
        QVERIFY(timetable.rowSwitchedOff[9]); // "9=" with a text in P9: the row stays away
        QVERIFY(timetable.showsLesson(0));
        QVERIFY(!timetable.showsLesson(9));
        QVERIFY(timetable.twoWeeks);
        QCOMPARE(timetable.anchorMonday, QDate(2026, 1, 5));
        QCOMPARE(timetable.reminderMinutes, 3);
    }

    // A user who never switches the school day on gets the file every version wrote.
    void withoutTheNewSettingsTheFileIsTodays() {
        // Guards against a missing fixture, which would leave nothing real to compare below.
        const QByteArray today = fixture(u"today.ini"_s);
        QVERIFY(!today.isEmpty());
        writeFile(today);
        const Timetable loaded = load().timetable;
        Timetable fresh;
        fresh.text(Week::A, 0, 1) = u"Matek"_s;
        fresh.text(Week::A, 0, 2) = u"Irodalom"_s;
        fresh.text(Week::A, 1, 4) = u"Ének-zene"_s;
        fresh.text(Week::A, 4, 8) = u"Tesi"_s;
        fresh.skinName = u"Fa"_s;
        QCOMPARE(loaded, fresh);

        QFile::remove(m_path);
        save(Timetable(), fresh); // the first save of a fresh start
        // Both saves must give the fixture back byte for byte: section order, CRLF endings and
        // Windows-1250 are all kept when no newer setting is set.
        QCOMPARE(readFile(), today);
        save(loaded, fresh); // and every save after it
        QCOMPARE(readFile(), today);
    }

    // An older copy writes its 41 values into a file with the new sections; a newer one saving
    // without a change to them writes the same: every other byte stays.
    void theFortyOneValuesLeaveTheRestAlone_data() {
        QTest::addColumn<bool>("olderProgram");
        QTest::newRow("older program") << true;
        QTest::newRow("this program, nothing new changed") << false;
    }
    // In the older-program row, the 40 day keys for lessons 1 to 8 and Skin are written back
    // through TIniFile alone, 41 values in all. In the other row, the same two changes go through
    // saveTimetable. Either way the expected bytes differ from the fixture in just those two
    // lines.
    void theFortyOneValuesLeaveTheRestAlone() {
        QFETCH(bool, olderProgram);
        const QByteArray before = fixture(u"new_sections.ini"_s);
        writeFile(before);
        if (olderProgram) {
            TIniFile file(m_path);
            const char* sections[] = {"Hetfo", "Kedd", "Szerda", "Csutortok", "Pentek"};
            const char* keys[] = {"H", "K", "SZ", "CS", "P"};
            for (int day = 0; day < 5; ++day) {
                for (int lesson = 1; lesson <= 8; ++lesson) {
                    const QString key = QString::fromLatin1(keys[day]) + QString::number(lesson);
                    const QString value =
                        file.ReadString(QString::fromLatin1(sections[day]), key, QString());
                    file.WriteString(QString::fromLatin1(sections[day]), key,
                                     key == u"H1" ? u"Biológia"_s : value);
                }
            }
            file.WriteString(u"SkinName"_s, u"Skin"_s, u"KékÜveg"_s);
            // UpdateFile puts the values written through this TIniFile onto disk before the
            // comparison.
            file.UpdateFile();
        } else {
            const Timetable loaded = load().timetable;
            Timetable now = loaded;
            now.text(Week::A, 0, 1) = u"Biológia"_s;
            now.skinName = u"KékÜveg"_s;
            save(loaded, now);
        }
        QByteArray expected = before;
        // Replacement text is encoded in Windows-1250, as the fixture is, so the accented letters
        // match byte for byte.
        expected.replace("H1=Matek", Cp1250::encode(u"H1=Biológia"_s));
        expected.replace("Skin=Fa", Cp1250::encode(u"Skin=KékÜveg"_s));
        QCOMPARE(readFile(), expected);
    }

    // Each row starts from a fixture, applies one change and lists byte fragments that the saved
    // file must hold in this order. Between them, the fragments fix section names, key order,
    // empty values and CRLF endings.
    void everySettingComesBack_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QByteArrayList>("lines"); // in the saved file, in this order
        const auto row = [](const char* name, const char* start, Change change,
                            QByteArrayList lines) {
            QTest::newRow(name) << QString::fromLatin1(start) << change << lines;
        };
        const char* today = "today.ini";
        const char* full = "new_sections.ini";
        // Setting the common schedule must put a Csengetes section right after SkinName, its keys
        // running 1 up to 8.
        row("bell times", today, [](Timetable& t) { t.bells = BellSchedule::common(); },
            {"[SkinName]\r\nSkin=Fa\r\n[Csengetes]\r\n1=8:00-8:45\r\n2=8:55-9:40\r\n",
             "8=14:35-15:20\r\n"});
        // Lesson 0 and 9 keys go after key 8 of their day's section, and key 0 opens the bell
        // section.
        row("lesson 0 with its texts", today,
            [](Timetable& t) {
                t.bells.lessons[0] = lesson(6, 45, 7, 30);
                t.text(Week::A, 0, 0) = u"Úszás"_s;
                t.text(Week::A, 3, 9) = u"Szakkör"_s;
            },
            {"H8=\r\nH0=\xDAsz\xE1s\r\n[Kedd]", "CS8=\r\nCS9=Szakk\xF6r\r\n[Pentek]",
             "[Csengetes]\r\n0=6:45-7:30\r\n"});
        // B-week texts go into a day section with _B added and are sorted by lesson, though lesson
        // 5 was set before lesson 0.
        row("two weeks and B texts", today,
            [](Timetable& t) {
                t.twoWeeks = true;
                t.anchorMonday = QDate(2026, 12, 14);
                t.text(Week::B, 2, 5) = u"Rajz"_s;
                t.text(Week::B, 2, 0) = u"Futás"_s;
            },
            {"[Hetirend]\r\nKethetes=1\r\nAHet=2026-12-14\r\n",
             "[Szerda_B]\r\nSZ0=Fut\xE1s\r\nSZ5=Rajz\r\n"});
        row("reminder", today, [](Timetable& t) { t.reminderMinutes = 15; },
            {"[Jelzes]\r\nPerc=15\r\n"});
        // A cleared bell time stays as an empty key 8, next to an empty key 9.
        row("a bell time cleared", full, [](Timetable& t) { t.bells.lessons[8].reset(); },
            {"7=13:40-14:25\r\n8=\r\n9=\r\n"});
        // Switching row 0 off and clearing its time writes key 0 as empty, in front of key 1.
        row("row 0 switched off", full,
            [](Timetable& t) {
                t.bells.lessons[0].reset();
                t.rowSwitchedOff[0] = true;
            },
            {"[Csengetes]\r\n0=\r\n1=8:00-8:45\r\n"});
        row("row 9 switched on", full,
            [](Timetable& t) {
                t.bells.lessons[9] = lesson(15, 30, 16, 15);
                t.rowSwitchedOff[9] = false;
            },
            {"8=14:35-15:20\r\n9=15:30-16:15\r\n"});
        // Turning settings off writes 0 and empty values instead of deleting keys, and a cleared B
        // text stays as an empty key.
        row("everything off", full,
            [](Timetable& t) {
                t.twoWeeks = false;
                t.anchorMonday = QDate();
                t.reminderMinutes = 0;
                t.text(Week::B, 0, 3).clear();
            },
            {"[Hetirend]\r\nKethetes=0\r\nAHet=\r\n[Jelzes]\r\nPerc=0\r\n",
             "[Hetfo_B]\r\nH1=Fizika\r\nH3=\r\n"});
    }
    // Checks that the change is real and that the fragments appear in order. It then checks that a
    // reload gives back exactly now with no problems, and that a save with nothing changed writes
    // the same bytes.
    void everySettingComesBack() {
        QFETCH(QString, start);
        QFETCH(Change, change);
        QFETCH(QByteArrayList, lines);
        writeFile(fixture(start));
        const Timetable loaded = load().timetable;
        Timetable now = loaded;
        change(now);
        QVERIFY(now != loaded);
        save(loaded, now);
        const QByteArray saved = readFile();
        qsizetype at = 0;
        for (const QByteArray& line : lines) {
            // Each fragment is searched from where the previous one was found, which keeps the
            // order.
            at = saved.indexOf(line, at);
            QVERIFY2(at >= 0, line.constData());
        }
        const LoadedTimetable again = load();
        QCOMPARE(again.problems, QStringList());
        QCOMPARE(again.timetable, now);
        // Saving what was read again changes nothing.
        save(again.timetable, again.timetable);
        QCOMPARE(readFile(), saved);
    }

    // Each row is a file with damaged values and the exact sentences loadTimetable must report, in
    // the order given.
    void damagedSettingsAreNamedLeftOutAndKept_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("problems");
        const auto sentence = [](const char* section, const char* key, const QString& value,
                                 const char* why) {
            return QStringLiteral("A [%1] szakasz %2 kulcsának értéke („%3”) %4, ezért a "
                                  "program nem veszi figyelembe.")
                .arg(QString::fromLatin1(section), QString::fromLatin1(key), value,
                     QString::fromUtf8(why));
        };
        const char* bell = "nem érvényes csengetési idő";
        // Minute 70, hour 24 and an end before its start all count as a damaged bell time.
        QTest::newRow("minutes past 59")
            << QByteArray("[Csengetes]\r\n1=8:00-8:45\r\n2=8:70-9:10\r\n")
            << QStringList{sentence("Csengetes", "2", u"8:70-9:10"_s, bell)};
        QTest::newRow("24:00") << QByteArray("[Csengetes]\r\n9=23:15-24:00\r\n")
                               << QStringList{sentence("Csengetes", "9", u"23:15-24:00"_s, bell)};
        QTest::newRow("ends before it starts")
            << QByteArray("[Csengetes]\r\n1=8:45-8:00\r\n")
            << QStringList{sentence("Csengetes", "1", u"8:45-8:00"_s, bell)};
        // An overlap names the earlier lesson with its time in colon form, even when the file
        // wrote it with dots.
        const auto overlap = [&](const char* key, const QString& value, const char* before) {
            return sentence(
                "Csengetes", key, value,
                (QByteArray("az előző óra (") + before + ") vége előtt kezdődik").constData());
        };
        QTest::newRow("starts before the one before ends")
            << QByteArray("[Csengetes]\r\n1=8:00-8:45\r\n2=8:30-9:20\r\n")
            << QStringList{overlap("2", u"8:30-9:20"_s, "1. óra, 8:00-8:45")};
        // Lesson 2 reaches back before lesson 1 ends, but lesson 3 starts after lesson 2, so there
        // is only one sentence.
        QTest::newRow("reaches back, named once")
            << QByteArray("[Csengetes]\r\n1=8:00-8:45\r\n2=7:30-9:40\r\n3=9:50-10:35\r\n")
            << QStringList{overlap("2", u"7:30-9:40"_s, "1. óra, 8:00-8:45")};
        QTest::newRow("overlap written with dots")
            << QByteArray("[Csengetes]\r\n1=8.00-8.45\r\n2=8.30-9.20\r\n")
            << QStringList{overlap("2", u"8.30-9.20"_s, "1. óra, 8:00-8:45")};
        // A 5000-character value is shown as its first 40 characters plus an ellipsis.
        QTest::newRow("a long value shows its start")
            << "[Csengetes]\r\n3=" + QByteArray(5000, '9') + "\r\n"
            << QStringList{sentence("Csengetes", "3", QString(40, u'9') + u"…"_s, bell)};
        QTest::newRow("two weeks, neither 0 nor 1")
            << QByteArray("[Hetirend]\r\nKethetes=igen\r\n")
            << QStringList{sentence("Hetirend", "Kethetes", u"igen"_s, "nem 0 vagy 1")};
        QTest::newRow("anchor on a Wednesday")
            << QByteArray("[Hetirend]\r\nKethetes=1\r\nAHet=2026-12-16\r\n")
            << QStringList{sentence("Hetirend", "AHet", u"2026-12-16"_s, "nem hétfői nap")};
        QTest::newRow("anchor no date") << QByteArray("[Hetirend]\r\nAHet=2026-02-30\r\n")
                                        << QStringList{sentence("Hetirend", "AHet", u"2026-02-30"_s,
                                                                "nem érvényes dátum (ÉÉÉÉ-HH-NN)")};
        QTest::newRow("anchor in another form")
            << QByteArray("[Hetirend]\r\nAHet=14.12.2026\r\n")
            << QStringList{sentence("Hetirend", "AHet", u"14.12.2026"_s,
                                    "nem érvényes dátum (ÉÉÉÉ-HH-NN)")};
        const char* minutes = "nem 0 és 15 közötti egész szám";
        QTest::newRow("reminder too long")
            << QByteArray("[Jelzes]\r\nPerc=30\r\n")
            << QStringList{sentence("Jelzes", "Perc", u"30"_s, minutes)};
        QTest::newRow("reminder negative")
            << QByteArray("[Jelzes]\r\nPerc=-1\r\n")
            << QStringList{sentence("Jelzes", "Perc", u"-1"_s, minutes)};
        QTest::newRow("reminder in words")
            << QByteArray("[Jelzes]\r\nPerc=3 perc\r\n")
            << QStringList{sentence("Jelzes", "Perc", u"3 perc"_s, minutes)};
        // Problems come out as Csengetes, then Hetirend, then Jelzes, whatever order the file's
        // sections have, and within Csengetes by key.
        QTest::newRow("all in one")
            << QByteArray("[Jelzes]\r\nPerc=99\r\n[Csengetes]\r\n0=7\r\n5=x\r\n"
                          "[Hetirend]\r\nKethetes=2\r\n")
            << QStringList{sentence("Csengetes", "0", u"7"_s, bell),
                           sentence("Csengetes", "5", u"x"_s, bell),
                           sentence("Hetirend", "Kethetes", u"2"_s, "nem 0 vagy 1"),
                           sentence("Jelzes", "Perc", u"99"_s, minutes)};
        // Dots instead of colons, and spaces around the dash, are accepted forms.
        QTest::newRow("times with dots are no damage")
            << QByteArray("[Csengetes]\r\n1=8.00 - 8.45\r\n") << QStringList();
        const QByteArray identity("Azonosito=0b5f7e2c-3c3d-4f7a-9d8e-1a2b3c4d5e6f\r\n");
        // Both the shortened value and the braced form count as damage.
        QTest::newRow("calendar identity no UUID")
            << QByteArray("[Naptar]\r\nAzonosito=0b5f7e2c\r\nSorszam=x\r\n")
            << QStringList{
                   sentence("Naptar", "Azonosito", u"0b5f7e2c"_s, "nem érvényes azonosító (UUID)")};
        QTest::newRow("calendar identity in braces")
            << QByteArray("[Naptar]\r\nAzonosito={0b5f7e2c-3c3d-4f7a-9d8e-1a2b3c4d5e6f}\r\n")
            << QStringList{sentence("Naptar", "Azonosito",
                                    u"{0b5f7e2c-3c3d-4f7a-9d8e-1a2b3c4d5e6f}"_s,
                                    "nem érvényes azonosító (UUID)")};
        // Three damaged keys give three sentences, in the order Kezdet, Sorszam, Orak.
        QTest::newRow("calendar's first day, its sequence and lessons")
            << "[Naptar]\r\n" + identity +
                   "Kezdet=2026-12-32\r\nSorszam=-3\r\nOrak=A-H1,C-K2,A-SZ10\r\n"
            << QStringList{
                   sentence("Naptar", "Kezdet", u"2026-12-32"_s, "nem érvényes dátum (ÉÉÉÉ-HH-NN)"),
                   sentence("Naptar", "Sorszam", u"-3"_s, "nem nemnegatív egész szám"),
                   sentence("Naptar", "Orak", u"A-H1,C-K2,A-SZ10"_s,
                            "nem órák vesszővel elválasztott listája (például "
                            "A-H1,B-SZ3)")};
        QTest::newRow("a calendar record in order")
            << "[Naptar]\r\n" + identity + "Kezdet=2026-12-14\r\nSorszam=4\r\nOrak=A-H0,B-CS9\r\n"
            << QStringList();
        // Empty values and zeros mean a setting is off, not damaged.
        QTest::newRow("empty and zero values are no damage")
            << QByteArray("[Csengetes]\r\n4=\r\n[Hetirend]\r\nKethetes=0\r\nAHet=\r\n"
                          "[Jelzes]\r\nPerc=0\r\n")
            << QStringList();
    }
    // Checks the sentences and that damaged values load as unset. It then checks that a save
    // changing one cell keeps every original line and that a reload still names the same problems.
    void damagedSettingsAreNamedLeftOutAndKept() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, problems);
        writeFile(file);
        const LoadedTimetable loaded = load();
        QCOMPARE(loaded.problems, problems);
        // What is left out reads as no setting at all.
        QCOMPARE(loaded.timetable.reminderMinutes, 0);
        QVERIFY(!loaded.timetable.anchorMonday.isValid());
        // In every row, bell 0 and bell 2 are damaged or missing, so both must load as unset.
        QVERIFY(!loaded.timetable.bells.lessons[0] && !loaded.timetable.bells.lessons[2]);

        // A save that changes none of it leaves the damaged bytes where they were.
        Timetable now = loaded.timetable;
        now.text(Week::A, 0, 1) = u"Matek"_s;
        save(loaded.timetable, now);
        const QByteArray saved = readFile();
        // Splitting on LF leaves each line's CR in place, so each piece must appear with its
        // ending; the empty last piece always matches.
        for (const QByteArray& line : file.split('\n'))
            QVERIFY2(saved.contains(line), line.left(60).constData());
        QCOMPARE(load().problems, problems);
    }

    void newSectionsInEveryEncoding_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("starts");
        // The expected start is not checked for this row, because the save turns the file into
        // UTF-16.
        QTest::newRow("Windows-1250, LF") << u"LF"_s << QByteArray("[Hetfo]\nH1=Matek\n");
        QTest::newRow("UTF-8 with its mark") << u"UTF-8"_s << QByteArray("\xEF\xBB\xBF[Hetfo]\r\n");
        // Six bytes: the FF FE mark, then '[' and 'H', each followed by a zero byte.
        QTest::newRow("UTF-16LE, LF") << u"UTF-16 LF"_s << QByteArray("\xFF\xFE[\0H\0", 6);
    }
    void newSectionsInEveryEncoding() {
        QFETCH(QString, how);
        QFETCH(QByteArray, starts);
        writeFile(recoded(fixture(u"new_sections.ini"_s), how));
        const LoadedTimetable loaded = load();
        QCOMPARE(loaded.problems, QStringList());
        QCOMPARE(loaded.timetable.text(Week::B, 0, 3), u"Ének-zene"_s);
        QCOMPARE(loaded.timetable.reminderMinutes, 3);
        Timetable now = loaded.timetable;
        now.text(Week::B, 1, 2) = u"Őszi túra ✓"_s; // not in Windows-1250: the file turns UTF-16
        // Switching row 9 on adds a new key, which shows how added lines end.
        now.bells.lessons[9] = lesson(15, 30, 16, 15);
        now.rowSwitchedOff[9] = false;
        save(loaded.timetable, now);
        const QByteArray saved = readFile();
        // A Windows-1250 file must switch to UTF-16 to hold the ✓; a UTF-8 or UTF-16 file keeps
        // its own start. With CRLF, every LF must belong to a CRLF pair.
        if (!how.startsWith(u"UTF-16") && !how.startsWith(u"UTF-8"))
            QVERIFY(saved.startsWith("\xFF\xFE"));
        else
            QVERIFY(saved.startsWith(starts));
        // Added lines end as the file's own do.
        if (how.contains(u"LF"))
            QVERIFY(!saved.contains('\r'));
        else
            QCOMPARE(saved.count('\n'), saved.count("\r\n"));
        QCOMPARE(load().timetable, now);
    }

    // Another program wrote the file while ours ran: what the user did not change here keeps the
    // other's text, a key both changed gets the user's and is named; the original cells and the
    // B week's extra rows alike.
    void anotherWritersEditsKept_data() {
        QTest::addColumn<QString>("sectionName");
        QTest::addColumn<int>("week");
        QTest::addColumn<int>("lessonNumber");
        QTest::addColumn<QString>("atLoad");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("atSave"); // "<none>": the key is gone from the file
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("overwritten");
        // Each call adds five rows for one cell: text at load, text typed here, text in the file
        // at save time, text expected after the save, and whether the key is named. A key is named
        // only when both sides changed it to different texts, and a value of one space reads back
        // as empty.
        const auto rows = [](const char* prefix, const QString& sectionName, int week, int lesson) {
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow((QByteArray(prefix) + ": " + name).constData())
                       << sectionName << week << lesson;
            };
            row("changed elsewhere only")
                << u"Matek"_s << u"Matek"_s << u"Fizika"_s << u"Fizika"_s << false;
            row("typed here only") << u"Matek"_s << u"Rajz"_s << u"Matek"_s << u"Rajz"_s << false;
            row("changed in both") << u"Matek"_s << u"Rajz"_s << u"Fizika"_s << u"Rajz"_s << true;
            row("the same text in both")
                << u"Matek"_s << u"Fizika"_s << u"Fizika"_s << u"Fizika"_s << false;
            row("emptied elsewhere") << u"Matek"_s << u"Matek"_s << u" "_s << u""_s << false;
        };
        rows("Monday 1", u"Hetfo"_s, int(Week::A), 1);
        rows("Friday 9 of the B week", u"Pentek_B"_s, int(Week::B), 9);
        QTest::newRow("Monday 1: key gone elsewhere, untouched here")
            << u"Hetfo"_s << int(Week::A) << 1 << u"Matek"_s << u"Matek"_s << u"<none>"_s
            << u"Matek"_s << false;
    }
    void anotherWritersEditsKept() {
        QFETCH(QString, sectionName);
        QFETCH(int, week);
        QFETCH(int, lessonNumber);
        QFETCH(QString, atLoad);
        QFETCH(QString, typed);
        QFETCH(QString, atSave);
        QFETCH(QString, saved);
        QFETCH(bool, overwritten);
        // The key is H and the lesson for Monday rows, P and the lesson for Friday rows; day 0 or
        // 4 matches.
        const QString key =
            (week == int(Week::A) ? u"H"_s : u"P"_s) + QString::number(lessonNumber);
        const int day = week == int(Week::A) ? 0 : 4;
        // Every file holds one section with an Other key first; the last check shows the save kept
        // that start.
        const auto file = [&](const QString& value) {
            return Cp1250::encode(
                u"[%1]\r\nOther=1\r\n"_s.arg(sectionName) +
                (value == u"<none>" ? QString() : u"%1=%2\r\n"_s.arg(key, value)));
        };
        writeFile(file(atLoad));
        const Timetable loaded = load().timetable;
        QCOMPARE(loaded.text(Week(week), day, lessonNumber), atLoad);
        Timetable now = loaded;
        now.text(Week(week), day, lessonNumber) = typed;
        // The file is written again between load and save, standing in for the other writer.
        writeFile(file(atSave));
        TIniFile target(m_path);
        // saveTimetable returns the section and key of each value it wrote over that both sides
        // had changed.
        const QStringList named = saveTimetable(target, loaded, now);
        QCOMPARE(named,
                 overwritten ? QStringList{u"[%1] %2"_s.arg(sectionName, key)} : QStringList());
        QCOMPARE(TIniFile(m_path).ReadString(sectionName, key, u"<none>"_s), saved);
        QVERIFY(readFile().startsWith(Cp1250::encode(u"[%1]\r\nOther=1\r\n"_s.arg(sectionName))));
    }

    // The school-day settings are merged at the save like the cells: a setting only another
    // program changed keeps theirs, one changed in both gets the user's and is named.
    void anotherWritersSettingsKept_data() {
        QTest::addColumn<QString>("sectionName");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("atLoad");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("atSave");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<bool>("overwritten");
        // Three rows per setting: a is the value at load, b the other writer's and c the user's.
        const auto rows = [](const char* name, const QString& sectionName, const QString& key,
                             const QString& a, const QString& b, const QString& c) {
            const auto row = [&](const char* how) -> QTestData& {
                return QTest::addRow("%s: %s", name, how) << sectionName << key;
            };
            row("changed elsewhere only") << a << a << b << b << false;
            row("set here only") << a << c << a << c << false;
            row("changed in both") << a << c << b << c << true;
        };
        rows("bell time", u"Csengetes"_s, u"1"_s, u"8:00-8:45"_s, u"8:05-8:50"_s, u"8:10-8:55"_s);
        rows("A week's Monday", u"Hetirend"_s, u"AHet"_s, u"2026-01-05"_s, u"2026-01-12"_s,
             u"2026-01-19"_s);
        rows("reminder", u"Jelzes"_s, u"Perc"_s, u"3"_s, u"5"_s, u"7"_s);
    }
    void anotherWritersSettingsKept() {
        QFETCH(QString, sectionName);
        QFETCH(QString, key);
        QFETCH(QString, atLoad);
        QFETCH(QString, set);
        QFETCH(QString, atSave);
        QFETCH(QString, saved);
        QFETCH(bool, overwritten);
        const auto file = [&](const QString& value) {
            // Two weeks on, so that the A week's Monday counts; one section of each name.
            const QString own =
                sectionName == u"Hetirend" ? QString() : u"[%1]\r\n"_s.arg(sectionName);
            return Cp1250::encode(u"[Hetfo]\r\nH1=Matek\r\n[Hetirend]\r\nKethetes=1\r\n"_s + own +
                                  u"%1=%2\r\n"_s.arg(key, value));
        };
        // now comes from a file with the user's value and loaded from one with the baseline, and
        // then the other writer's file is put in place before the save.
        writeFile(file(set));
        const Timetable now = load().timetable;
        writeFile(file(atLoad));
        const Timetable loaded = load().timetable;
        writeFile(file(atSave));
        TIniFile target(m_path);
        const QStringList named = saveTimetable(target, loaded, now);
        QCOMPARE(named,
                 overwritten ? QStringList{u"[%1] %2"_s.arg(sectionName, key)} : QStringList());
        QCOMPARE(TIniFile(m_path).ReadString(sectionName, key, u"<none>"_s), saved);
    }

    void aFileWeCannotReadIsNeitherReadNorWritten() {
        // Eight bytes that start FF FE 00 00: neither load nor save may accept them, and the
        // failed save must leave them untouched.
        const QByteArray utf32("\xFF\xFE\0\0[\0\0\0", 8);
        writeFile(utf32);
        // A file that cannot be read throws KvaltorError instead of coming back with problems.
        QVERIFY_THROWS_EXCEPTION(KvaltorError, load());
        Timetable now;
        now.reminderMinutes = 3;
        QVERIFY_THROWS_EXCEPTION(KvaltorError, save(Timetable(), now));
        QCOMPARE(readFile(), utf32);
    }
};

QTEST_GUILESS_MAIN(TestTimetableFile)
#include "tst_timetablefile.moc"
