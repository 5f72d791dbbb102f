#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

// The regional settings that shape date and time texts. The defaults are the values used when the
// locale gives none.
struct FormatSettings {
    QString shortDatePattern = QStringLiteral("m/d/yy"); // in our pattern letters, not Qt's
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    bool hourLeadingZero = false;
    bool clock24 = false;
    bool markerBeforeTime = false; // position of the AM/PM marker on a 12-hour clock
    QString amMarker = QStringLiteral("am");
    QString pmMarker = QStringLiteral("pm");
    QStringList shortDayNames;   // 7 entries, Sunday first
    QStringList longDayNames;    // 7 entries, Sunday first
    QStringList shortMonthNames; // 12 entries
    QStringList longMonthNames;  // 12 entries

    FormatSettings();
    // Built from the time settings, never taken from the locale: "h" or "hh", ":mm:ss", and on a
    // 12-hour clock the marker "AMPM" after (" AMPM") or before ("AMPM ") the time.
    QString longTimePattern() const;

    // The C locale counts as giving none, so it yields the defaults.
    static FormatSettings fromLocale(const QLocale& locale);

    // Sets the short date pattern (translated into our letters, literal text quoted so that it
    // stays literal) and the date separator from a date pattern in Qt's letters.
    void readQtDatePattern(QStringView qtPattern);
    // Sets the time separator, the leading zero, the clock and the marker position from a time
    // pattern in Qt's letters.
    void readQtTimePattern(QStringView qtPattern);
};
