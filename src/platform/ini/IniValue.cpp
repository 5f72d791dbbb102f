/*
 * Converts names and values between the form an INI file stores and the text they stand for.
 * Reading drops spaces and tabs at both ends and then one pair of matching quotes. Writing adds
 * double quotes wherever that reading would otherwise change the text.
 */
#include "platform/ini/IniValue.h"

namespace Ini {
namespace {

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

bool hasEnclosingQuotes(const QString& text) {
    return text.size() >= 2 && isQuote(text.front()) && text.back() == text.front();
}

} // namespace

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QString trimBlanks(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

QString valueFromFile(const QString& stored) {
    const QString value = trimBlanks(stored);
    return hasEnclosingQuotes(value) ? value.mid(1, value.size() - 2) : value;
}

QString oneLine(QString value) {
    return value.replace(u'\r', u' ').replace(u'\n', u' ');
}

QString valueForFile(const QString& value) {
    const bool blankEdge = !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()));
    // A value like 'x' would lose its quotes on reading, and one like " a" its blank; wrapped in
    // double quotes, valueFromFile strips only the added pair.
    if (blankEdge || hasEnclosingQuotes(value))
        return u'"' + value + u'"';
    return value;
}

QString fold(const QString& name) {
    return trimBlanks(name).toCaseFolded();
}

} // namespace Ini
