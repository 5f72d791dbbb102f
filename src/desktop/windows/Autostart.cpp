#include "desktop/Autostart.h"

#include "platform/text/AtomicWrite.h"
#include "platform/text/KvaltorError.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString runKey =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString valueName = QStringLiteral("Kvaltor");

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

// The program a Run value starts: the quoted part, or the whole value when it is not quoted.
QString programOfCommand(const QString& command) {
    const QString trimmed = command.trimmed();
    if (!trimmed.startsWith(u'"'))
        return trimmed;
    const qsizetype end = trimmed.indexOf(u'"', 1);
    return end < 0 ? QString() : trimmed.mid(1, end - 1);
}
} // namespace

bool Autostart::isEnabled(const QString& executable) {
    const QSettings run(runKey, QSettings::NativeFormat);
    const QString program = programOfCommand(run.value(valueName).toString());
    // File names on Windows ignore letter case.
    return !program.isEmpty() &&
           QString::compare(nativePath(program), nativePath(executable), Qt::CaseInsensitive) == 0;
}

void Autostart::setEnabled(const QString& executable, bool enabled) {
    QSettings run(runKey, QSettings::NativeFormat);
    if (enabled) {
        // Quoted, so that a path with blanks is one program and not a program and arguments.
        run.setValue(valueName, QStringLiteral("\"%1\"").arg(nativePath(executable)));
    } else if (isEnabled(executable)) {
        run.remove(valueName);
    } else {
        return; // a value that starts another copy of the program is that copy's to keep
    }
    run.sync();
    if (run.status() != QSettings::NoError)
        throw KvaltorError(writeFailure(runKey + u'\\' + valueName,
                                        QStringLiteral("a rendszerleíró adatbázis nem írható")));
}
