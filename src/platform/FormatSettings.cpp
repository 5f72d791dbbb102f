#include "platform/FormatSettings.h"

namespace {

bool isQtDateLetter(QChar c) {
    return c == u'd' || c == u'M' || c == u'y';
}

// Where Qt's pattern has quoted text, calls onLiteral for each of its characters ('' inside or
// outside quotes is one apostrophe) and returns the index after it; otherwise returns i unchanged.
template <typename OnLiteral>
qsizetype skipQtQuoted(QStringView p, qsizetype i, OnLiteral onLiteral) {
    if (p[i] != u'\'')
        return i;
    if (i + 1 < p.size() && p[i + 1] == u'\'') {
        onLiteral(u'\'');
        return i + 2;
    }
    ++i;
    while (i < p.size()) {
        if (p[i] == u'\'') {
            if (i + 1 < p.size() && p[i + 1] == u'\'') {
                onLiteral(u'\'');
                i += 2;
                continue;
            }
            return i + 1;
        }
        onLiteral(p[i]);
        ++i;
    }
    return i; // Qt keeps the rest of an unterminated quote as text
}

// The Windows settings hold one separator character; the first punctuation outside quotes is it.
// Invisible direction marks around separators (as in Arabic patterns) are not separators.
bool isSeparatorCandidate(QChar c) {
    return !c.isLetterOrNumber() && !c.isSpace() && c.category() != QChar::Other_Format &&
           c != u'\'';
}

QChar firstSeparator(QStringView p, QChar fallback) {
    qsizetype i = 0;
    while (i < p.size()) {
        const qsizetype next = skipQtQuoted(p, i, [](QChar) {});
        if (next != i) {
            i = next;
            continue;
        }
        if (isSeparatorCandidate(p[i]))
            return p[i];
        ++i;
    }
    return fallback;
}

// Text our formatter would not print as itself must go into quotes. Every letter is quoted, not
// only our pattern letters, so that no run of literal letters can spell the AM/PM marker.
bool needsQuoting(const QString& text, QChar dateSeparator) {
    for (const QChar c : text) {
        if (c.isLetter() || c == u'\'' || c == u'"' || c == u':' ||
            (c == u'/' && dateSeparator != u'/'))
            return true;
    }
    return false;
}

// Our quotes have no escape, so an apostrophe goes inside double quotes and a double quote inside
// single ones.
QString quoted(const QString& text) {
    QString out;
    QChar open;
    for (const QChar c : text) {
        QChar want = open.isNull() ? QChar(u'\'') : open;
        if (c == u'\'')
            want = u'"';
        else if (c == u'"')
            want = u'\'';
        if (want != open) {
            if (!open.isNull())
                out += open;
            out += want;
            open = want;
        }
        out += c;
    }
    if (!open.isNull())
        out += open;
    return out;
}

QString translateQtDatePattern(QStringView p, QChar dateSeparator) {
    QString out;
    QString literal;
    auto flush = [&] {
        if (literal.isEmpty())
            return;
        out += needsQuoting(literal, dateSeparator) ? quoted(literal) : literal;
        literal.clear();
    };
    auto field = [&](QChar ours, qsizetype count) {
        flush();
        // Qt reads "yyyyyy" as two fields; ours would read one run, so split it with empty quotes.
        if (!out.isEmpty() && out.back() == ours)
            out += QStringLiteral("''");
        out += QString(count, ours);
    };

    qsizetype i = 0;
    while (i < p.size()) {
        const qsizetype next = skipQtQuoted(p, i, [&](QChar c) { literal += c; });
        if (next != i) {
            i = next;
            continue;
        }
        const QChar c = p[i];
        if (!isQtDateLetter(c)) {
            literal += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < p.size() && p[i + run] == c)
            ++run;
        i += run;
        // Qt splits long runs greedily into its longest fields; a lone 'y' is text to Qt.
        if (c == u'y') {
            for (; run >= 4; run -= 4)
                field(u'y', 4);
            if (run >= 2) {
                field(u'y', 2);
                run -= 2;
            }
            if (run == 1)
                literal += u'y';
        } else {
            const QChar ours = c == u'd' ? QChar(u'd') : QChar(u'm');
            for (; run > 0; run -= qMin<qsizetype>(run, 4))
                field(ours, qMin<qsizetype>(run, 4));
        }
    }
    flush();
    return out;
}

QStringList englishNames(std::initializer_list<const char16_t*> names) {
    QStringList list;
    for (const char16_t* name : names)
        list << QString::fromUtf16(name);
    return list;
}

} // namespace

FormatSettings::FormatSettings()
    : shortDayNames(englishNames({u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"})),
      longDayNames(englishNames(
          {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"})),
      shortMonthNames(englishNames({u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug",
                                    u"Sep", u"Oct", u"Nov", u"Dec"})),
      longMonthNames(
          englishNames({u"January", u"February", u"March", u"April", u"May", u"June", u"July",
                        u"August", u"September", u"October", u"November", u"December"})) {}

QString FormatSettings::longTimePattern() const {
    QString pattern = hourLeadingZero ? QStringLiteral("hh") : QStringLiteral("h");
    pattern += QStringLiteral(":mm:ss");
    if (!clock24)
        pattern = markerBeforeTime ? QStringLiteral("AMPM ") + pattern
                                   : pattern + QStringLiteral(" AMPM");
    return pattern;
}

FormatSettings FormatSettings::fromLocale(const QLocale& locale) {
    FormatSettings s;
    if (locale.language() == QLocale::C)
        return s;
    s.readQtDatePattern(locale.dateFormat(QLocale::ShortFormat));
    s.readQtTimePattern(locale.timeFormat(QLocale::ShortFormat));
    s.amMarker = locale.amText();
    s.pmMarker = locale.pmText();
    // Qt numbers days from Monday = 1 to Sunday = 7; ours start on Sunday.
    for (int i = 0; i < 7; ++i) {
        const int qtDay = i == 0 ? 7 : i;
        s.shortDayNames[i] = locale.dayName(qtDay, QLocale::ShortFormat);
        s.longDayNames[i] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    // The format forms, not the standalone ones: they are what Qt itself puts into a date.
    for (int i = 0; i < 12; ++i) {
        s.shortMonthNames[i] = locale.monthName(i + 1, QLocale::ShortFormat);
        s.longMonthNames[i] = locale.monthName(i + 1, QLocale::LongFormat);
    }
    return s;
}

void FormatSettings::readQtDatePattern(QStringView qtPattern) {
    dateSeparator = firstSeparator(qtPattern, dateSeparator);
    shortDatePattern = translateQtDatePattern(qtPattern, dateSeparator);
}

void FormatSettings::readQtTimePattern(QStringView qtPattern) {
    qsizetype hourAt = -1;
    qsizetype markerAt = -1;
    QChar hourLetter;
    qsizetype hourRun = 0;
    QChar separator;
    qsizetype i = 0;
    while (i < qtPattern.size()) {
        const qsizetype next = skipQtQuoted(qtPattern, i, [](QChar) {});
        if (next != i) {
            i = next;
            continue;
        }
        const QChar c = qtPattern[i];
        qsizetype run = 1;
        while (i + run < qtPattern.size() && qtPattern[i + run] == c)
            ++run;
        if ((c == u'h' || c == u'H') && hourAt < 0) {
            hourAt = i;
            hourLetter = c;
            hourRun = run;
        } else if ((c == u'a' || c == u'A') && markerAt < 0) {
            markerAt = i;
        } else if (separator.isNull() && isSeparatorCandidate(c)) {
            separator = c;
        }
        i += run;
    }
    if (!separator.isNull())
        timeSeparator = separator;
    if (hourAt < 0)
        return; // nothing said about the hour
    hourLeadingZero = hourRun >= 2;
    // Qt's 'h' is a 12-hour clock only beside an AM/PM field; 'H' never is.
    clock24 = !(hourLetter == u'h' && markerAt >= 0);
    markerBeforeTime = markerAt >= 0 && markerAt < hourAt;
}
