#include "desktop/posix/DesktopEntry.h"

#include <QStringList>

namespace {
// Inside a quoted argument these four stand for themselves only after a backslash.
bool escapedInQuotes(QChar c) {
    return c == u'"' || c == u'`' || c == u'$' || c == u'\\';
}

// The string escapes every value of a desktop entry file goes through, applied on top of the
// quoting: a backslash is doubled, control characters that would end the line are written out.
QString escapeString(const QString& text) {
    QString escaped;
    for (QChar c : text) {
        if (c == u'\\')
            escaped += QStringLiteral("\\\\");
        else if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (c == u'\t')
            escaped += QStringLiteral("\\t");
        else if (c == u'\r')
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

QString unescapeString(const QString& value) {
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 == value.size()) {
            text += c;
            continue;
        }
        const QChar next = value[++i];
        if (next == u's')
            text += u' ';
        else if (next == u'n')
            text += u'\n';
        else if (next == u't')
            text += u'\t';
        else if (next == u'r')
            text += u'\r';
        else if (next == u'\\')
            text += u'\\';
        else
            text += QString(c) + next; // not an escape of the file: left to the quoting rules
    }
    return text;
}
} // namespace

QString desktopExecValue(const QString& program) {
    // Always quoted: a path may hold any of the characters that the rules reserve, and quoting
    // the whole of it is the one form every launcher reads back the same way.
    QString quoted = QStringLiteral("\"");
    for (QChar c : program) {
        if (c == u'%') {
            quoted += QStringLiteral("%%"); // a lone '%' would start a field code
            continue;
        }
        if (escapedInQuotes(c))
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    return escapeString(quoted);
}

QString programOfDesktopExec(const QString& value) {
    const QString command = unescapeString(value);
    qsizetype i = 0;
    while (i < command.size() && (command[i] == u' ' || command[i] == u'\t'))
        ++i;
    QString program;
    if (i < command.size() && command[i] == u'"') {
        bool closed = false;
        for (++i; i < command.size(); ++i) {
            const QChar c = command[i];
            if (c == u'\\' && i + 1 < command.size() && escapedInQuotes(command[i + 1])) {
                program += command[++i];
            } else if (c == u'"') {
                closed = true;
                break;
            } else {
                program += c;
            }
        }
        if (!closed)
            return {};
    } else {
        for (; i < command.size() && command[i] != u' ' && command[i] != u'\t'; ++i)
            program += command[i];
    }
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString desktopEntryValue(const QString& text, const QString& key) {
    bool inGroup = false;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(u'[')) {
            inGroup = line.trimmed() == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inGroup || line.startsWith(u'#') || !line.startsWith(key))
            continue;
        const QString rest = line.mid(key.size());
        const qsizetype eq = rest.indexOf(u'=');
        // "Exec" must not match "ExecStart" or "Exec[de]": only blanks may come before the '='.
        if (eq < 0 || !rest.left(eq).trimmed().isEmpty())
            continue;
        qsizetype start = eq + 1;
        while (start < rest.size() && (rest[start] == u' ' || rest[start] == u'\t'))
            ++start;
        return rest.mid(start);
    }
    return {};
}

QString autostartEntryPath(const QString& configHome) {
    return configHome + QStringLiteral("/autostart/kvaltor.desktop");
}
