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
        Kind kind = Kind::Text;
        switch (letter.unicode()) {
        case u'd':
            kind = Kind::Day;
            break;
        case u'm':
            kind = Kind::Month;
            break;
        case u'y':
            kind = Kind::Year;
            break;
        case u'h':
            kind = Kind::Hour;
            break;
        case u's':
            kind = Kind::Second;
            break;
        case u'/':
            kind = Kind::DateSeparator;
            break;
        case u':':
            kind = Kind::TimeSeparator;
            break;
        default:
            break;
        }
        if (kind == Kind::Text || kind == Kind::DateSeparator || kind == Kind::TimeSeparator) {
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

} // namespace

QString formatDateTime(const QString& pattern, const QDateTime& when,
                       const FormatSettings& settings) {
    if (!when.isValid())
        return {};
    const QDate date = when.date();
    const QTime time = when.time();
    const std::vector<Token> tokens = tokenize(pattern);
    const bool twelveHour = std::any_of(tokens.begin(), tokens.end(),
                                        [](const Token& t) { return t.kind == Kind::Marker; });

    QString out;
    // Whether the last pattern letter, text and separators skipped, was an hour.
    bool afterHour = false;
    for (const Token& t : tokens) {
        switch (t.kind) {
        case Kind::Text:
            out += t.text;
            continue;
        case Kind::DateSeparator:
            out += settings.dateSeparator;
            continue;
        case Kind::TimeSeparator:
            out += settings.timeSeparator;
            continue;
        case Kind::Marker:
            out += time.hour() < 12 ? settings.amMarker : settings.pmMarker;
            break;
        case Kind::Day: {
            const int weekday = date.dayOfWeek() % 7; // Sunday first
            if (t.length <= 2)
                out += number(date.day(), t.length);
            else
                out +=
                    (t.length == 3 ? settings.shortDayNames : settings.longDayNames).value(weekday);
            break;
        }
        case Kind::Month:
            if (t.length <= 2)
                out += number(afterHour ? time.minute() : date.month(), t.length);
            else
                out += (t.length == 3 ? settings.shortMonthNames : settings.longMonthNames)
                           .value(date.month() - 1);
            break;
        case Kind::Year: {
            const int year = date.year();
            if (t.length <= 2)
                out += number(std::abs(year) % 100, 2);
            else
                out += QStringLiteral("%1").arg(year, 4, 10, QChar(u'0'));
            break;
        }
        case Kind::Hour: {
            int hour = time.hour();
            if (twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += number(hour, t.length);
            break;
        }
        case Kind::Second:
            out += number(time.second(), t.length);
            break;
        }
        afterHour = t.kind == Kind::Hour;
    }
    return out;
}
