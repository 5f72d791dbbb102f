#include "app/RecoveryFile.h"

#include "platform/Diagnostics.h"
#include "platform/UserStateFolder.h"
#include "platform/text/AtomicWrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr char magic[] = "kvaltor-recovery 1";
// Far above what 100 cells of the largest text the file keeps take; a larger one is no recovery of
// ours, and is not read whole.
constexpr qint64 maxRecoverySize = 256 * 1024 * 1024;
constexpr int maxTexts = WeekCount * SchoolDayCount * LessonNumberCount;

// One field a line: every byte outside plain ASCII letters and digits is %-escaped, so texts
// with line breaks, tabs or any character come back exactly.
QByteArray escaped(const QString& text) {
    return text.toUtf8().toPercentEncoding();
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
    const QList<QByteArray> lines = bytes.split('\n');
    // magic, path, digest, the texts, "end", and the empty piece after the last line break.
    if (lines[0] != magic)
        return damaged(QStringLiteral("not a recovery file"));
    if (lines.size() < 5 || lines.size() > maxTexts + 5 || !lines.last().isEmpty() ||
        lines[lines.size() - 2] != "end")
        return damaged(QStringLiteral("cut short or too long"));
    Recovery recovery;
    if (!lines[1].startsWith("path ") || lines[1].size() <= 5)
        return damaged(QStringLiteral("no timetable file named"));
    recovery.timetablePath = QString::fromUtf8(QByteArray::fromPercentEncoding(lines[1].mid(5)));
    if (!lines[2].startsWith("digest "))
        return damaged(QStringLiteral("no digest"));
    const QByteArray digest = lines[2].mid(7);
    if (digest != "-") {
        if (digest.size() != 64 || QByteArray::fromHex(digest).toHex() != digest)
            return damaged(QStringLiteral("a damaged digest"));
        recovery.fileDigest = digest;
    }
    for (qsizetype i = 3; i < lines.size() - 2; ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        if (fields.size() != 5 || fields[0] != "text" || (fields[1] != "A" && fields[1] != "B"))
            return damaged(QStringLiteral("a damaged line %1").arg(i + 1));
        const std::optional<int> day = number(fields[2], SchoolDayCount);
        const std::optional<int> lesson = number(fields[3], LessonNumberCount);
        if (!day || !lesson)
            return damaged(QStringLiteral("a cell out of range on line %1").arg(i + 1));
        recovery.texts.append({fields[1] == "A" ? Week::A : Week::B, *day, *lesson,
                               QString::fromUtf8(QByteArray::fromPercentEncoding(fields[4]))});
    }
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
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot make %1").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // The texts are the user's own: nobody else reads them, whatever the umask.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return writeFileAtomically(path, encode(recovery), error);
}

std::optional<Recovery> readMatching(const QString& path, const QString& canonicalTimetablePath,
                                     const QByteArray& fileDigest) {
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const auto ignored = [&path](const QString& reason) -> std::optional<Recovery> {
        diagnose(QStringLiteral("ignoring the recovery file %1: %2")
                     .arg(QDir::toNativeSeparators(path), reason));
        return std::nullopt;
    };
    if (QFileInfo(path).size() > maxRecoverySize)
        return ignored(QStringLiteral("too large"));
    if (!file.open(QIODevice::ReadOnly))
        return ignored(file.errorString());
    QString why;
    const std::optional<Recovery> recovery = decode(file.read(maxRecoverySize + 1), &why);
    if (!recovery)
        return ignored(why);
    if (recovery->timetablePath != canonicalTimetablePath)
        return ignored(QStringLiteral("it belongs to %1").arg(recovery->timetablePath));
    if (recovery->fileDigest != fileDigest)
        return ignored(QStringLiteral("the timetable file changed since"));
    return recovery;
}

} // namespace RecoveryFile
