#include "platform/DateTimeFormat.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

enum class Kind { Text, DateSeparator, TimeSeparator, Marker, Day, Month, Year, Hour, Second };

struct Token {
    Kind kind = Kind::Text;
    qsizetype length = 0; // letters in the run, for the date and time fields
    QStringView text;     // for Kind::Text
};

const QStringView marker = u"ampm";

// Runs longer than the longest listed form are split greedily (so "hhh" is "hh" then "h"); only
// the year reads any longer run as four digits.
qsizetype longestRun(QChar letter) {
    switch (letter.unicode()) {
    case u'd':
    case u'm':
        return 4;
    case u'h':
    case u's':
        return 2;
    default:
        return std::numeric_limits<qsizetype>::max();
    }
}

// The field a pattern letter stands for; Kind::Text for a letter that is none.
Kind kindOf(QChar letter) {
    switch (letter.unicode()) {
    case u'd':
        return Kind::Day;
    case u'm':
        return Kind::Month;
    case u'y':
        return Kind::Year;
    case u'h':
        return Kind::Hour;
    case u's':
        return Kind::Second;
    case u'/':
        return Kind::DateSeparator;
    case u':':
        return Kind::TimeSeparator;
    default:
        return Kind::Text;
    }
}

// Text and separators stand for themselves; they are skipped in looking back for an hour.
bool isLiteral(Kind kind) {
    return kind == Kind::Text || kind == Kind::DateSeparator || kind == Kind::TimeSeparator;
}

std::vector<Token> tokenize(QStringView p) {
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < p.size()) {
        const QChar c = p[i];
        if (c == u'\'' || c == u'"') {
            // An unterminated quote takes the rest of the pattern as text.
            const qsizetype close = p.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? p.size() : close;
            tokens.push_back({Kind::Text, 0, p.sliced(i + 1, end - i - 1)});
            i = close < 0 ? p.size() : close + 1;
            continue;
        }
        if (p.mid(i, marker.size()).compare(marker, Qt::CaseInsensitive) == 0) {
            tokens.push_back({Kind::Marker, marker.size(), {}});
            i += marker.size();
            continue;
        }
        const QChar letter = c.toLower();
        const Kind kind = kindOf(letter);
        if (isLiteral(kind)) {
            tokens.push_back({kind, 1, p.sliced(i, 1)});
            ++i;
            continue;
        }
        const qsizetype limit = longestRun(letter);
        qsizetype run = 1;
        while (run < limit && i + run < p.size() && p[i + run].toLower() == letter)
            ++run;
        tokens.push_back({kind, run, {}});
        i += run;
    }
    return tokens;
}

QString number(int value, qsizetype length) {
    return length >= 2 ? QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'))
                       : QString::number(value);
}

QString dayField(qsizetype length, QDate date, const FormatSettings& settings) {
    if (length <= 2)
        return number(date.day(), length);
    const int weekday = date.dayOfWeek() % 7; // Sunday first
    return (length == 3 ? settings.shortDayNames : settings.longDayNames).value(weekday);
}

// After an hour, m and mm are the minutes.
QString monthField(qsizetype length, const QDateTime& when, bool afterHour,
                   const FormatSettings& settings) {
    const int month = when.date().month();
    if (length <= 2)
        return number(afterHour ? when.time().minute() : month, length);
    return (length == 3 ? settings.shortMonthNames : settings.longMonthNames).value(month - 1);
}

QString yearField(qsizetype length, int year) {
    if (length <= 2)
        return number(std::abs(year) % 100, 2);
    return QStringLiteral("%1").arg(year, 4, 10, QChar(u'0'));
}

QString hourField(qsizetype length, int hour, bool twelveHour) {
    if (twelveHour)
        hour = hour % 12 == 0 ? 12 : hour % 12;
    return number(hour, length);
}

QString field(const Token& t, const QDateTime& when, bool twelveHour, bool afterHour,
              const FormatSettings& settings) {
    switch (t.kind) {
    case Kind::Text:
        return t.text.toString();
    case Kind::DateSeparator:
        return settings.dateSeparator;
    case Kind::TimeSeparator:
        return settings.timeSeparator;
    case Kind::Marker:
        return when.time().hour() < 12 ? settings.amMarker : settings.pmMarker;
    case Kind::Day:
        return dayField(t.length, when.date(), settings);
    case Kind::Month:
        return monthField(t.length, when, afterHour, settings);
    case Kind::Year:
        return yearField(t.length, when.date().year());
    case Kind::Hour:
        return hourField(t.length, when.time().hour(), twelveHour);
    case Kind::Second:
        return number(when.time().second(), t.length);
    }
    return {};
}

} // namespace

QString formatDateTime(const QString& pattern, const QDateTime& when,
                       const FormatSettings& settings) {
    if (!when.isValid())
        return {};
    const std::vector<Token> tokens = tokenize(pattern);
    const bool twelveHour = std::any_of(tokens.begin(), tokens.end(),
                                        [](const Token& t) { return t.kind == Kind::Marker; });
    QString out;
    // Whether the last pattern letter, text and separators skipped, was an hour.
    bool afterHour = false;
    for (const Token& t : tokens) {
        out += field(t, when, twelveHour, afterHour, settings);
        if (!isLiteral(t.kind))
            afterHour = t.kind == Kind::Hour;
    }
    return out;
}
