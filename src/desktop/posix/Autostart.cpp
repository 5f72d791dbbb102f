/*
 * Keeps the user's autostart desktop entry for the program in step with a switch. isEnabled counts
 * the entry only when it exists, is not switched off by Hidden or X-GNOME-Autostart-enabled, and
 * its Exec program is the given executable; any failure there reads as false. setEnabled writes a
 * fresh entry atomically or removes it, and throws KvaltorError when the configuration folder is
 * unknown or the file cannot be written or removed.
 */
#include "desktop/Autostart.h"

#include "desktop/posix/DesktopEntry.h"
#include "platform/FilePaths.h"
#include "platform/text/AtomicWrite.h"
#include "platform/text/FileReplacement.h"
#include "platform/text/KvaltorError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace {
QString entryPath() {
    const QString configHome = userConfigHome();
    if (configHome.isEmpty())
        throw KvaltorError(QStringLiteral("Unable to find the user's configuration folder"));
    return autostartEntryPath(configHome);
}

// Equal absolute paths, or, when the first exists, equal canonical ones, so a symbolic link to the
// executable counts; the exists() check keeps two missing files, whose canonical paths are both
// empty, from matching.
bool sameFile(const QString& a, const QString& b) {
    const QFileInfo first(a), second(b);
    return first.absoluteFilePath() == second.absoluteFilePath() ||
           (first.exists() && first.canonicalFilePath() == second.canonicalFilePath());
}

QByteArray entryFor(const QString& executable) {
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Kvaltor\n"
                                        "Comment=Heti órarend a tálcán, mindig kéznél\n"
                                        "Icon=kvaltor\n"
                                        "Exec=%1\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(desktopExecValue(executable));
    return text.toUtf8();
}
} // namespace

bool Autostart::isEnabled(const QString& executable) {
    const QString configHome = userConfigHome();
    if (configHome.isEmpty())
        return false;
    QFile file(autostartEntryPath(configHome));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    // Session managers skip an entry switched off by either key: it does not start anything.
    if (desktopEntryValue(text, QStringLiteral("Hidden")) == QStringLiteral("true") ||
        desktopEntryValue(text, QStringLiteral("X-GNOME-Autostart-enabled")) ==
            QStringLiteral("false"))
        return false;
    const QString program = programOfDesktopExec(desktopEntryValue(text, QStringLiteral("Exec")));
    return !program.isEmpty() && sameFile(program, executable);
}

void Autostart::setEnabled(const QString& executable, bool enabled) {
    // An entry that starts another copy of the program is that copy's to keep.
    if (!enabled && !isEnabled(executable))
        return;
    const QString path = entryPath();
    QString why;
    if (!enabled) {
        // A file already gone counts as removed; only one still there is a failure, reported with
        // the errno of the failed remove.
        if (!QFile::remove(path) && QFileInfo::exists(path))
            throw KvaltorError(writeFailure(path, FileReplacement::systemReason(errno)));
        return;
    }
    // The autostart folder may not exist yet; Exec gets the absolute path so the entry does not
    // depend on the session's working folder.
    if (!makeFolders(QFileInfo(path).path(), FolderAccess::AsUmask, &why) ||
        !writeFileAtomically(path, entryFor(QFileInfo(executable).absoluteFilePath()), &why))
        throw KvaltorError(writeFailure(path, why));
}
