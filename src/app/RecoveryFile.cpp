#include "app/RecoveryFile.h"

#include "platform/Diagnostics.h"
#include "platform/PathKind.h"
#include "platform/UserStateFolder.h"
#include "platform/text/AtomicWrite.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
constexpr char magic[] = "kvaltor-recovery 1";
constexpr int maxTexts = WeekCount * SchoolDayCount * LessonNumberCount;
// What a cell can hold: a line edit's own limit.
constexpr qsizetype maxTextLength = 32767;
// The most a recovery of ours can take: every cell full, each UTF-16 unit of the text up to three
// UTF-8 bytes, each escaped to three characters, and the path and header besides. A larger file
// is no recovery of ours, and is not read.
constexpr qint64 maxRecoverySize = qint64(maxTexts) * (maxTextLength * 9 + 32) + 64 * 1024;

// One field a line: every byte but the unreserved ASCII letters, digits and "-._~" is
// %-escaped, so blanks, line breaks and any other character come back exactly.
QByteArray escaped(const QString& text) {
    return text.toUtf8().toPercentEncoding();
}

// What a cell's own input takes: no control characters but the tab, which a text read from the
// timetable file may hold; a NUL would make every later save fail.
bool fitsACell(const QString& text) {
    if (text.size() > maxTextLength)
        return false;
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control && c != u'\t'; });
}

std::optional<int> number(const QByteArray& field, int below) {
    bool ok = false;
    const int value = field.toInt(&ok);
    if (!ok || value < 0 || value >= below)
        return std::nullopt;
    return value;
}
} // namespace

namespace RecoveryFile {

QList<Recovery::Text> differences(const Timetable& asRead, const Timetable& now) {
    QList<Recovery::Text> texts;
    for (int week = 0; week < WeekCount; ++week) {
        for (int day = 0; day < SchoolDayCount; ++day) {
            for (int lesson = 0; lesson < LessonNumberCount; ++lesson) {
                const QString& text = now.texts[week][day][lesson];
                if (text != asRead.texts[week][day][lesson])
                    texts.append({Week(week), day, lesson, text});
            }
        }
    }
    return texts;
}

void apply(const Recovery& recovery, Timetable& timetable) {
    for (const Recovery::Text& text : recovery.texts)
        timetable.text(text.week, text.day, text.lesson) = text.text;
}

QByteArray digestOf(const QByteArray& fileBytes) {
    return QCryptographicHash::hash(fileBytes, QCryptographicHash::Sha256).toHex();
}

QByteArray encode(const Recovery& recovery) {
    QByteArray bytes = QByteArray(magic) + '\n';
    bytes += "path " + escaped(recovery.timetablePath) + '\n';
    bytes +=
        "digest " + (recovery.fileDigest.isEmpty() ? QByteArray("-") : recovery.fileDigest) + '\n';
    for (const Recovery::Text& text : recovery.texts) {
        bytes += "text " + QByteArray(text.week == Week::A ? "A" : "B") + ' ' +
                 QByteArray::number(text.day) + ' ' + QByteArray::number(text.lesson) + ' ' +
                 escaped(text.text) + '\n';
    }
    bytes += "end\n";
    return bytes;
}

std::optional<Recovery> decode(const QByteArray& bytes, QString* why) {
    const auto damaged = [why](const QString& reason) -> std::optional<Recovery> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (bytes.size() > maxRecoverySize)
        return damaged(QStringLiteral("too large"));
    // Line by line over the bytes as they are, without a copy of each line in a list.
    qsizetype at = 0;
    int lineNumber = 0;
    const auto nextLine = [&bytes, &at, &lineNumber]() -> std::optional<QByteArrayView> {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            return std::nullopt;
        const QByteArrayView line(bytes.constData() + at, end - at);
        at = end + 1;
        ++lineNumber;
        return line;
    };
    std::optional<QByteArrayView> line = nextLine();
    if (!line || *line != QByteArrayView(magic))
        return damaged(QStringLiteral("not a recovery file"));
    Recovery recovery;
    line = nextLine();
    if (!line || !line->startsWith("path ") || line->size() <= 5)
        return damaged(QStringLiteral("no timetable file named"));
    recovery.timetablePath =
        QString::fromUtf8(QByteArray::fromPercentEncoding(line->sliced(5).toByteArray()));
    line = nextLine();
    if (!line || !line->startsWith("digest "))
        return damaged(QStringLiteral("no digest"));
    const QByteArray digest = line->sliced(7).toByteArray();
    if (digest != "-") {
        if (digest.size() != 64 || QByteArray::fromHex(digest).toHex() != digest)
            return damaged(QStringLiteral("a damaged digest"));
        recovery.fileDigest = digest;
    }
    for (line = nextLine(); line && *line != "end"; line = nextLine()) {
        if (recovery.texts.size() == maxTexts)
            return damaged(QStringLiteral("cut short or too long"));
        const QList<QByteArray> fields = line->toByteArray().split(' ');
        if (fields.size() != 5 || fields[0] != "text" || (fields[1] != "A" && fields[1] != "B"))
            return damaged(QStringLiteral("a damaged line %1").arg(lineNumber));
        const std::optional<int> day = number(fields[2], SchoolDayCount);
        const std::optional<int> lesson = number(fields[3], LessonNumberCount);
        if (!day || !lesson)
            return damaged(QStringLiteral("a cell out of range on line %1").arg(lineNumber));
        const QString text = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[4]));
        if (!fitsACell(text))
            return damaged(QStringLiteral("a text no cell takes on line %1").arg(lineNumber));
        recovery.texts.append({fields[1] == "A" ? Week::A : Week::B, *day, *lesson, text});
    }
    if (!line || at != bytes.size())
        return damaged(QStringLiteral("cut short or too long"));
    return recovery;
}

QString pathFor(const QString& canonicalTimetablePath) {
    const QString stateHome = userStateHome();
    if (stateHome.isEmpty())
        return {};
    const QByteArray name =
        QCryptographicHash::hash(canonicalTimetablePath.toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    return stateHome + QStringLiteral("/kvaltor/") + QString::fromLatin1(name) +
           QStringLiteral(".recovery");
}

bool write(const QString& path, const Recovery& recovery, QString* error) {
    return write(path, encode(recovery), error);
}

bool write(const QString& path, const QByteArray& encoded, QString* error) {
    // The texts are the user's own: nobody else reads them, whatever the umask.
    const QString folder = QFileInfo(path).absolutePath();
    return makeFolders(folder, FolderAccess::Private, error) &&
           writeFileAtomically(path, encoded, error);
}

namespace {
// The recovery as it was, under a name of its own that carries its date: never overwritten, and
// never mistaken for the current one.
QString moveAside(const QString& path) {
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + u'/' + info.completeBaseName() + u'.' +
                         info.lastModified().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    for (int n = 1; n < 100; ++n) {
        const QString aside = stem + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) +
                              QStringLiteral(".recovery");
        if (!QFileInfo::exists(aside) && QFile::rename(path, aside))
            return aside;
    }
    return {};
}
} // namespace

std::optional<Recovery> readMatching(const QString& path, const QString& canonicalTimetablePath,
                                     const QByteArray& fileDigest,
                                     std::optional<SetAside>* setAside) {
    if (pathKind(path) != PathKind::File)
        return std::nullopt;
    const auto ignored = [&path](const QString& reason) -> std::optional<Recovery> {
        diagnose(QStringLiteral("ignoring the recovery file %1: %2")
                     .arg(QDir::toNativeSeparators(path), reason));
        return std::nullopt;
    };
    const qint64 size = QFileInfo(path).size();
    if (size > maxRecoverySize)
        return ignored(QStringLiteral("too large"));
    QFile file(path);
    if (!openPlainFileForReading(file))
        return ignored(file.errorString());
    QString why;
    const std::optional<Recovery> recovery = decode(file.read(size + 1), &why);
    if (!recovery)
        return ignored(why);
    if (recovery->timetablePath != canonicalTimetablePath)
        return ignored(QStringLiteral("it belongs to %1").arg(recovery->timetablePath));
    if (recovery->fileDigest == fileDigest)
        return recovery;
    if (recovery->texts.isEmpty())
        return ignored(QStringLiteral("the timetable file changed since"));
    // Typed over the file as it was: kept for the user, out of the way of the next edit.
    file.close();
    const QString aside = moveAside(path);
    if (aside.isEmpty())
        return ignored(QStringLiteral("the timetable file changed since, and it cannot be moved"));
    if (setAside)
        *setAside = SetAside{aside, *recovery};
    return std::nullopt;
}

QString setAsideNote(const SetAside& setAside) {
    QStringList shown;
    for (const Recovery::Text& text : setAside.recovery.texts) {
        if (shown.size() == 3) {
            shown.append(QStringLiteral("…"));
            break;
        }
        shown.append(QStringLiteral("„%1”").arg(text.text.left(40)));
    }
    return QStringLiteral(
               "Az előző futás be nem mentett szövegei egy azóta megváltozott órarendfájlhoz "
               "tartoznak, ezért nem töltöttem vissza őket. Félretettem őket ide: %1 "
               "(%2 szöveg: %3).")
        .arg(QDir::toNativeSeparators(setAside.path))
        .arg(setAside.recovery.texts.size())
        .arg(shown.join(QStringLiteral(", ")));
}

} // namespace RecoveryFile
