/*
 * Tests the date and time formatter and the FormatSettings that feed it. formatDateTime() expands
 * a pattern of d, m, y, h, s and AMPM runs with the names, separators and markers held in a
 * FormatSettings. The settings come from defaults, from a locale through fromLocale(), or from Qt
 * patterns through readQtTimePattern() and readQtDatePattern(), and longTimePattern() builds the
 * time pattern from the hour flags. Each check then runs the resulting pattern through
 * formatDateTime(), so a wrong translation shows up as wrong text. isolatedDirection() is checked
 * separately, on finished text.
 */
#include "platform/DateTimeFormat.h"
#include "platform/FormatSettings.h"
#include "platform/TextDirection.h"

#include <QtTest>

// Lets a FormatSettings travel through a QTest data column.
Q_DECLARE_METATYPE(FormatSettings)

namespace {

// Builds a QDateTime with the default time spec; the time fields default to 0, so a date alone
// means midnight.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Friday, 15 March 2024, 09:05:07: every field differs from the others and has one digit where
// it can, so a swapped or unpadded field shows.
const QDateTime friday = at(2024, 3, 15, 9, 5, 7);
// The same moment twelve hours later, so the hour is 21 on a 24-hour clock and 9 pm on a 12-hour
// one.
const QDateTime fridayEvening = at(2024, 3, 15, 21, 5, 7);

// Separators and markers that differ from the defaults, so rows can show that the pattern's / and
// : and its marker come from the settings: d/m/yyyy h:mm gives 15.3.2024 9.05.
FormatSettings dotted() {
    FormatSettings s;
    s.dateSeparator = u'.';
    s.timeSeparator = u'.';
    s.amMarker = QStringLiteral("de.");
    s.pmMarker = QStringLiteral("du.");
    return s;
}

// Names set by hand, so that a formatter printing built-in names instead of the settings' fails.
FormatSettings hungarianNames() {
    FormatSettings s;
    // Day names are indexed from Sunday at 0, so Friday is 5; month names from January at 0, so
    // March is 2.
    s.shortDayNames[5] = QStringLiteral("P");
    s.longDayNames[5] = QStringLiteral("péntek");
    s.shortMonthNames[2] = QStringLiteral("márc.");
    s.longMonthNames[2] = QStringLiteral("március");
    return s;
}

} // namespace

class TestDateTimeFormat final : public QObject {
    Q_OBJECT
private slots:
    void formatsPattern_data();
    void formatsPattern();
    void longTimePattern_data();
    void longTimePattern();
    void readsQtTimePattern_data();
    void readsQtTimePattern();
    void readsLocale_data();
    void readsLocale();
    void translatedDatePatternMatchesQt_data();
    void translatedDatePatternMatchesQt();
    void isolatesTextWithADirectionOfItsOwn_data();
    void isolatesTextWithADirectionOfItsOwn();
};

void TestDateTimeFormat::formatsPattern_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<FormatSettings>("settings");
    QTest::addColumn<QString>("expected");

    // Default settings: / and : as separators, am and pm as markers and the English names the rows
    // expect.
    const FormatSettings plain;
    auto row = [](const char* name, const QString& pattern, const QDateTime& when,
                  const FormatSettings& settings, const QString& expected) {
        QTest::newRow(name) << pattern << when << settings << expected;
    };

    row("example date", "yyyy. MM. dd.", friday, plain, "2024. 03. 15.");
    row("example time", "h:mm:ss", friday, plain, "9:05:07");
    // With no hour before it, m is the month: 3/15/24.
    row("default short date", "m/d/yy", friday, plain, "3/15/24");
    row("leading zeros", "dd/mm/yy hh:mm:ss", at(2005, 1, 2, 3, 4, 5), plain, "02/01/05 03:04:05");
    row("no leading zeros", "d/m/y h:m:s", at(2005, 1, 2, 3, 4, 5), plain, "2/1/05 3:4:5");
    row("two-digit values unpadded", "d/m h:m:s", at(2024, 12, 25, 23, 59, 58), plain,
        "25/12 23:59:58");
    row("separators from settings", "d/m/yyyy h:mm", friday, dotted(), "15.3.2024 9.05");

    // Year runs: one or two y give two digits, three or more give four, padded with zeros, so the
    // year 987 prints as 0987.
    row("y is two digits", "y", friday, plain, "24");
    row("yy in 2000", "yy", at(2000, 6, 1), plain, "00");
    row("yyy is four digits", "yyy", friday, plain, "2024");
    row("long y run is one year", "yyyyyyy", friday, plain, "2024");
    row("four digits padded", "yyyy", at(987, 6, 1), plain, "0987");

    // An unquoted AMPM, in any letter case, prints the marker and puts the hour on a 12-hour
    // clock, where hour 0 reads 12 and hour 13 reads 1.
    row("12-hour, marker after, evening", "h:mm:ss AMPM", fridayEvening, plain, "9:05:07 pm");
    row("12-hour, marker after, morning", "h:mm:ss AMPM", friday, plain, "9:05:07 am");
    row("12-hour, marker before", "AMPM h:mm", fridayEvening, plain, "pm 9:05");
    row("midnight", "h:mm AMPM", at(2024, 3, 15, 0, 30), plain, "12:30 am");
    row("midnight, leading zero", "hh:mm AMPM", at(2024, 3, 15, 0, 30), plain, "12:30 am");
    row("before noon", "h:mm AMPM", at(2024, 3, 15, 11, 59), plain, "11:59 am");
    row("noon", "h:mm AMPM", at(2024, 3, 15, 12, 0), plain, "12:00 pm");
    row("one in the afternoon", "hh:mm AMPM", at(2024, 3, 15, 13, 0), plain, "01:00 pm");
    row("before midnight", "h:mm AMPM", at(2024, 3, 15, 23, 59), plain, "11:59 pm");
    // Without a marker the hour stays on a 24-hour clock, so half past midnight is 0:30.
    row("24-hour midnight", "h:mm", at(2024, 3, 15, 0, 30), plain, "0:30");
    row("24-hour midnight, leading zero", "hh", at(2024, 3, 15, 0, 30), plain, "00");
    row("24-hour evening", "h", fridayEvening, plain, "21");
    row("marker texts from settings", "AMPM h", fridayEvening, dotted(), "du. 9");
    row("marker lower case", "h ampm", fridayEvening, plain, "9 pm");
    row("marker mixed case", "h aMpM", fridayEvening, plain, "9 pm");
    // A quoted marker is only text, so it leaves the hour on the 24-hour clock: 21.
    row("quoted marker is text", "h 'AMPM'", fridayEvening, plain, "21 AMPM");
    // Without all four letters there is no marker; the M then follows the hour.
    row("half a marker", "h AM", fridayEvening, plain, "21 A5");

    // Text in single or double quotes is copied as it is, letters and separators included, and
    // each kind of quote can hold the other.
    row("single-quoted text", "'Today is' dddd", friday, plain, "Today is Friday");
    row("double-quoted text", "\"at\" h", friday, plain, "at 9");
    row("quoted letters and separators", "'d m y h s / :'", friday, dotted(), "d m y h s / :");
    row("apostrophe in double quotes", "h\"'\"mm", friday, plain, "9'05");
    row("double quote in single quotes", "d'\"'", friday, plain, "15\"");
    // An empty pair of quotes prints nothing, not an apostrophe.
    row("empty quotes", "d''d", friday, plain, "1515");
    // An unclosed quote runs to the end of the pattern.
    row("unterminated single quote", "d 'mm/yy", friday, plain, "15 mm/yy");
    row("unterminated double quote", "d \"h", friday, plain, "15 h");
    row("other characters", "d-m, y!", friday, plain, "15-3, 24!");

    // m or mm means minutes only when the nearest field before it is an hour, whatever text sits
    // between. After a day, minutes, the marker, a quoted h or nothing at all it is the month, and
    // mmm after h is still a month name. In h:mm mm the first mm gives 05, the second 03.
    row("m after h is minutes", "h:m", friday, plain, "9:5");
    row("mm after hh is minutes", "hh:mm", friday, plain, "09:05");
    row("quoted text between h and m", "h 'Uhr' mm", friday, plain, "9 Uhr 05");
    row("quoted h before m", "d 'h' mm", friday, plain, "15 h 03");
    row("text between h and m", "h x mm", friday, plain, "9 x 05");
    row("m with nothing before", "mm:ss", friday, plain, "03:07");
    row("m after a day", "h d mm", friday, plain, "9 15 03");
    row("m after minutes", "h:mm mm", friday, plain, "9:05 03");
    row("m after the marker", "h AMPM mm", friday, plain, "9 am 03");
    row("mmm after h is a month", "h:mmm", friday, plain, "9:Mar");

    row("short month", "mmm", friday, plain, "Mar");
    row("long month", "mmmm", friday, plain, "March");
    row("first month", "mmm", at(2024, 1, 1), plain, "Jan");
    row("last month", "mmmm", at(2024, 12, 1), plain, "December");
    row("short day", "ddd", friday, plain, "Fri");
    row("long day", "dddd", friday, plain, "Friday");
    row("Sunday", "ddd dddd", at(2024, 3, 17), plain, "Sun Sunday");
    row("Saturday", "ddd dddd", at(2024, 3, 16), plain, "Sat Saturday");
    row("names from settings", "dddd, mmmm d. ddd mmm", friday, hungarianNames(),
        "péntek, március 15. P márc.");

    // Field letters are read without regard to case, and a mixed-case run counts as one field: Dd
    // is dd, 15.
    row("upper-case names", "DDDD MMMM YYYY", friday, plain, "Friday March 2024");
    row("upper-case time", "HH:MM:SS", friday, plain, "09:05:07");
    row("upper-case date", "D/M/YY", friday, plain, "15/3/24");
    row("mixed-case runs", "Dd hH:mM", friday, plain, "15 09:05");

    // Overlong runs split into the longest field and what is left: ddddd is dddd then d, Friday15;
    // hhh is hh then h, 099. The trailing m in mmmmm follows a month, so it prints the month, 3.
    row("five d", "ddddd", friday, plain, "Friday15");
    row("eight d", "dddddddd", friday, plain, "FridayFriday");
    row("five m", "mmmmm", friday, plain, "March3");
    row("three h", "hhh", friday, plain, "099");
    row("three s", "sss", friday, plain, "077");

    // An invalid QDateTime formats to an empty string.
    row("invalid date and time", "d/m/yy h:mm", QDateTime(), plain, "");
}

void TestDateTimeFormat::formatsPattern() {
    QFETCH(QString, pattern);
    QFETCH(QDateTime, when);
    QFETCH(FormatSettings, settings);
    QFETCH(QString, expected);

    // The row's pattern, moment and settings go straight into the formatter.
    QCOMPARE(formatDateTime(pattern, when, settings), expected);
}

// Each row sets the three hour flags and expects the pattern they build, and how that pattern
// prints 21:05:07 and 00:05:07.
void TestDateTimeFormat::longTimePattern_data() {
    QTest::addColumn<bool>("leadingZero");
    QTest::addColumn<bool>("clock24");
    QTest::addColumn<bool>("markerBefore");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("evening");
    QTest::addColumn<QString>("afterMidnight");

    // On a 12-hour clock 00:05 after midnight reads 12:05:07 am.
    QTest::newRow("defaults") << false << false << false << "h:mm:ss AMPM"
                              << "9:05:07 pm"
                              << "12:05:07 am";
    QTest::newRow("12-hour, leading zero") << true << false << false << "hh:mm:ss AMPM"
                                           << "09:05:07 pm"
                                           << "12:05:07 am";
    QTest::newRow("12-hour, marker before") << false << false << true << "AMPM h:mm:ss"
                                            << "pm 9:05:07"
                                            << "am 12:05:07";
    QTest::newRow("24-hour") << false << true << false << "h:mm:ss"
                             << "21:05:07"
                             << "0:05:07";
    QTest::newRow("24-hour, leading zero") << true << true << false << "hh:mm:ss"
                                           << "21:05:07"
                                           << "00:05:07";
    // A 24-hour clock has no marker, so the marker position has no effect.
    QTest::newRow("24-hour ignores marker position") << false << true << true << "h:mm:ss"
                                                     << "21:05:07"
                                                     << "0:05:07";
}

void TestDateTimeFormat::longTimePattern() {
    QFETCH(bool, leadingZero);
    QFETCH(bool, clock24);
    QFETCH(bool, markerBefore);
    QFETCH(QString, pattern);
    QFETCH(QString, evening);
    QFETCH(QString, afterMidnight);

    FormatSettings s;
    s.hourLeadingZero = leadingZero;
    s.clock24 = clock24;
    s.markerBeforeTime = markerBefore;
    // The built pattern is checked as text first, then by what it prints.
    QCOMPARE(s.longTimePattern(), pattern);
    QCOMPARE(formatDateTime(s.longTimePattern(), fridayEvening, s), evening);
    // 00:05:07 tests the midnight hour, which reads 12 on a 12-hour clock and 0 or 00 on a 24-hour
    // one.
    QCOMPARE(formatDateTime(s.longTimePattern(), at(2024, 3, 16, 0, 5, 7), s), afterMidnight);
}

// Each Qt time pattern is read into fresh settings. The long pattern always has seconds, whether
// or not the Qt pattern had them, and keeps Qt's hour kind, zero padding and marker position.
void TestDateTimeFormat::readsQtTimePattern_data() {
    QTest::addColumn<QString>("qtPattern");
    QTest::addColumn<QString>("longTimePattern");
    QTest::addColumn<QString>("evening");

    QTest::newRow("H") << "H:mm"
                       << "h:mm:ss"
                       << "21:05:07";
    QTest::newRow("HH") << "HH:mm"
                        << "hh:mm:ss"
                        << "21:05:07";
    QTest::newRow("h with AP after") << "h:mm AP"
                                     << "h:mm:ss AMPM"
                                     << "9:05:07 pm";
    QTest::newRow("hh with ap after") << "hh:mm ap"
                                      << "hh:mm:ss AMPM"
                                      << "09:05:07 pm";
    QTest::newRow("AP before") << "AP h:mm"
                               << "AMPM h:mm:ss"
                               << "pm 9:05:07";
    QTest::newRow("a before") << "a h:mm"
                              << "AMPM h:mm:ss"
                              << "pm 9:05:07";
    // Qt's h is a 24-hour clock without an AM/PM field, and H is one even with it.
    QTest::newRow("h without AP") << "h:mm"
                                  << "h:mm:ss"
                                  << "21:05:07";
    QTest::newRow("H with AP") << "H:mm AP"
                               << "h:mm:ss"
                               << "21:05:07";
    // The punctuation after Qt's hour becomes the time separator, which then prints in place of
    // every colon: 21.05.07.
    QTest::newRow("dot separator") << "HH.mm"
                                   << "hh:mm:ss"
                                   << "21.05.07";
    // In these rows quoted text, a time-zone letter and other letters are taken as neither the
    // marker nor the separator, so the separator stays a colon.
    QTest::newRow("quoted a is no marker") << "'a' H:mm"
                                           << "h:mm:ss"
                                           << "21:05:07";
    QTest::newRow("quoted text is no separator") << "'.' H:mm"
                                                 << "h:mm:ss"
                                                 << "21:05:07";
    QTest::newRow("time zone first") << "t HH:mm:ss"
                                     << "hh:mm:ss"
                                     << "21:05:07";
    QTest::newRow("letters between fields") << "H時mm分"
                                            << "h:mm:ss"
                                            << "21:05:07";
    // A pattern with no hour leaves the hour settings at their defaults.
    QTest::newRow("no hour keeps defaults") << "mm"
                                            << "h:mm:ss AMPM"
                                            << "9:05:07 pm";
}

void TestDateTimeFormat::readsQtTimePattern() {
    QFETCH(QString, qtPattern);
    QFETCH(QString, longTimePattern);
    QFETCH(QString, evening);

    FormatSettings s;
    s.readQtTimePattern(qtPattern);
    QCOMPARE(s.longTimePattern(), longTimePattern);
    QCOMPARE(formatDateTime(s.longTimePattern(), fridayEvening, s), evening);
}

void TestDateTimeFormat::readsLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shortDatePattern");
    QTest::addColumn<QChar>("dateSeparator");
    QTest::addColumn<QChar>("timeSeparator");
    QTest::addColumn<QString>("longTimePattern");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("morning");
    QTest::addColumn<QString>("evening");
    QTest::addColumn<QString>("names");

    // UTF-8 byte strings keep the table short; they become QStrings when the rows are added.
    struct Row {
        const char* name;
        QLocale locale;
        const char* shortDatePattern;
        char16_t dateSeparator;
        char16_t timeSeparator;
        const char* longTimePattern;
        const char* date;
        const char* morning;
        const char* evening;
        const char* names;
    };
    // What this machine's Qt reads from its locale data; the texts are what the title shows.
    const Row rows[] = {
        {"no locale: defaults", QLocale(QLocale::C), "m/d/yy", u'/', u':', "h:mm:ss AMPM",
         "3/15/24", "9:05:07 am", "9:05:07 pm", "Fri Friday Mar March"},
        {"POSIX: defaults", QLocale(QStringLiteral("POSIX")), "m/d/yy", u'/', u':', "h:mm:ss AMPM",
         "3/15/24", "9:05:07 am", "9:05:07 pm", "Fri Friday Mar March"},
        {"hu_HU", QLocale(QStringLiteral("hu_HU")), "yyyy. mm. dd.", u'.', u':', "h:mm:ss",
         "2024. 03. 15.", "9:05:07", "21:05:07", "P péntek márc. március"},
        {"en_US", QLocale(QStringLiteral("en_US")), "m/d/yy", u'/', u':', "h:mm:ss AMPM", "3/15/24",
         "9:05:07 AM", "9:05:07 PM", "Fri Friday Mar March"},
        {"de_DE", QLocale(QStringLiteral("de_DE")), "dd.mm.yy", u'.', u':', "hh:mm:ss", "15.03.24",
         "09:05:07", "21:05:07", "Fr. Freitag März März"},
        {"ko_KR: marker before", QLocale(QStringLiteral("ko_KR")), "yy. m. d.", u'.', u':',
         "AMPM h:mm:ss", "24. 3. 15.", "오전 9:05:07", "오후 9:05:07", "금 금요일 3월 3월"},
        {"bg_BG: quoted letters", QLocale(QStringLiteral("bg_BG")), "d.mm.yy' г.'", u'.', u':',
         "h:mm:ss", "15.03.24 г.", "9:05:07", "21:05:07", "пт петък март март"},
        {"fi_FI: dot time separator", QLocale(QStringLiteral("fi_FI")), "d.m.yyyy", u'.', u'.',
         "h:mm:ss", "15.3.2024", "9.05.07", "21.05.07", "pe perjantaina maalisk. maaliskuuta"},
        // Direction marks are not the separator. Digits stay Latin: the patterns have no digit
        // substitution, unlike Qt's own formatting for this locale.
        {"ar_EG: direction marks", QLocale(QStringLiteral("ar_EG")), "d\u200F/m\u200F/yyyy", u'/',
         u':', "h:mm:ss AMPM", "15\u200F/3\u200F/2024", "9:05:07 ص", "9:05:07 م",
         "الجمعة الجمعة مارس مارس"},
    };
    // Byte strings become QStrings and separators become QChars, to match the column types.
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.locale << QString::fromUtf8(r.shortDatePattern)
                              << QChar(r.dateSeparator) << QChar(r.timeSeparator)
                              << QString::fromUtf8(r.longTimePattern) << QString::fromUtf8(r.date)
                              << QString::fromUtf8(r.morning) << QString::fromUtf8(r.evening)
                              << QString::fromUtf8(r.names);
}

void TestDateTimeFormat::readsLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, shortDatePattern);
    QFETCH(QChar, dateSeparator);
    QFETCH(QChar, timeSeparator);
    QFETCH(QString, longTimePattern);
    QFETCH(QString, date);
    QFETCH(QString, morning);
    QFETCH(QString, evening);
    QFETCH(QString, names);

    // Reads every setting from the locale, then formats friday and fridayEvening with the patterns
    // it read, and all four kinds of name at once.
    const FormatSettings s = FormatSettings::fromLocale(locale);
    QCOMPARE(s.shortDatePattern, shortDatePattern);
    QCOMPARE(s.dateSeparator, dateSeparator);
    QCOMPARE(s.timeSeparator, timeSeparator);
    QCOMPARE(s.longTimePattern(), longTimePattern);
    QCOMPARE(formatDateTime(s.shortDatePattern, friday, s), date);
    QCOMPARE(formatDateTime(s.longTimePattern(), friday, s), morning);
    QCOMPARE(formatDateTime(s.longTimePattern(), fridayEvening, s), evening);
    // Day names, then month names, short before long.
    QCOMPARE(formatDateTime(QStringLiteral("ddd dddd mmm mmmm"), friday, s), names);
}

// Qt's own formatter is the reference for the translation: our pattern, read back by our
// formatter with the same names and separators, must give Qt's text for every date.
void TestDateTimeFormat::translatedDatePatternMatchesQt_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("qtPattern");

    // Each locale's own short and long date patterns, as this Qt gives them.
    for (const char* name : {"hu_HU", "en_US", "de_DE", "ko_KR", "bg_BG", "ja_JP", "zh_CN", "hr_HR",
                             "sv_SE", "nl_NL", "es_ES", "ru_RU", "he_IL"}) {
        // Built from its name, so the rows depend on what this Qt's locale data holds for it.
        const QLocale locale(QString::fromLatin1(name));
        QTest::addRow("%s own short date", name)
            << locale << locale.dateFormat(QLocale::ShortFormat);
        QTest::addRow("%s own long date", name) << locale << locale.dateFormat(QLocale::LongFormat);
    }

    const QLocale hu(QStringLiteral("hu_HU"));
    const QLocale en(QStringLiteral("en_US"));
    auto row = [](const char* name, const QLocale& locale, const char* qtPattern) {
        QTest::newRow(name) << locale << QString::fromUtf8(qtPattern);
    };
    // Hand-made patterns reach cases the locale patterns may not: Qt's doubled apostrophe, letter
    // runs of odd length, separators other than the locale's, time letters in a date, and letters
    // our formatter could read as a field or a marker.
    row("names", hu, "dddd, yyyy. MMMM d. (ddd, MMM)");
    row("quoted letters", en, "d MMM 'at home' yy");
    row("apostrophes", en, "'o''clock' d''M");
    row("double quote", en, "d\"M\"");
    row("lone y is text", en, "y d");
    row("three y", en, "yyy");
    row("six y", en, "yyyyyy");
    row("five d", en, "ddddd");
    row("five M", en, "MMMMM");
    row("slash not the separator", en, "dd.MM/yyyy");
    row("colon", en, "d:M");
    row("time letters are text to a date", en, "h:m:s d");
    row("Qt month letters spelling the marker", en, "AMPM");
    row("our marker as text", en, "ampm d");
    row("unterminated quote", en, "d 'rest mm");
    row("letters beside fields", hu, "yyyyMMdd'x'H");
}

void TestDateTimeFormat::translatedDatePatternMatchesQt() {
    QFETCH(QLocale, locale);
    QFETCH(QString, qtPattern);

    FormatSettings s = FormatSettings::fromLocale(locale);
    // readQtDatePattern() writes its translation into shortDatePattern, which is what gets
    // formatted below.
    s.readQtDatePattern(qtPattern);
    // Three dates vary the fields: 15 March 2024, a Friday; 4 December 2005, a Sunday with a
    // one-digit day in a two-digit month; 31 January 2024, a Wednesday with the reverse.
    for (const QDateTime& when : {friday, at(2005, 12, 4), at(2024, 1, 31)})
        QCOMPARE(formatDateTime(s.shortDatePattern, when, s),
                 locale.toString(when.date(), qtPattern));
}

void TestDateTimeFormat::isolatesTextWithADirectionOfItsOwn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isolated");
    // Only right-to-left content calls for isolation: RLM marks, Arabic or Hebrew letters,
    // Arabic-Indic digits or an RLE embedding. Latin text and a lone LRM come back unchanged.
    QTest::newRow("Hungarian date") << QStringLiteral("2024. 03. 15.") << false;
    QTest::newRow("Hungarian time") << QStringLiteral("de. 9:05:07") << false;
    QTest::newRow("left-to-right mark only") << QStringLiteral("\u200E15/3/2024") << false;
    QTest::newRow("Arabic date, right-to-left marks")
        << QStringLiteral("15\u200F/3\u200F/2024") << true;
    QTest::newRow("Arabic marker") << QStringLiteral("9:05:07 ص") << true;
    QTest::newRow("Hebrew marker") << QStringLiteral("9:05:07 לפנה״צ") << true;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("١٥/٣/٢٠٢٤") << true;
    QTest::newRow("embedding left open") << QStringLiteral("\u202B15/3") << true;
}

// Isolated, the text keeps its own order and ends every embedding it opens at the closing mark.
void TestDateTimeFormat::isolatesTextWithADirectionOfItsOwn() {
    QFETCH(QString, text);
    QFETCH(bool, isolated);
    // Isolated text is wrapped in FIRST STRONG ISOLATE, U+2068, and POP DIRECTIONAL ISOLATE,
    // U+2069.
    QCOMPARE(isolatedDirection(text), isolated ? QChar(0x2068) + text + QChar(0x2069) : text);
}

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestDateTimeFormat)
#include "tst_datetimeformat.moc"
