/*
 * Finds the user's folders on Windows from environment variables and tests a folder's writability
 * by making a file in it. Config comes from APPDATA, while data and state share LOCALAPPDATA.
 */
#include "platform/FilePaths.h"
#include "platform/UserStateFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

bool isWritableFolder(const QString& folder) {
    // Attributes and ACLs do not tell (Program Files looks writable to them): try it.
    if (!QFileInfo(folder).isDir())
        return false;
    // The probe is removed again when it goes out of scope; only whether it could be created
    // counts.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("kvaltor-probe-XXXXXX")));
    return probe.open();
}

namespace {
QString absoluteFolderIn(const char* variable) {
    const QString folder = qEnvironmentVariable(variable);
    // An unset, empty or relative variable gives an empty string, never a path taken relative to
    // the working folder.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return {};
    return QDir::cleanPath(QDir::fromNativeSeparators(folder));
}
} // namespace

QString userConfigHome() {
    return absoluteFolderIn("APPDATA");
}

QString userDataHome() {
    return absoluteFolderIn("LOCALAPPDATA");
}

QString userStateHome() {
    return absoluteFolderIn("LOCALAPPDATA");
}

QString userSkinFolder() {
    // A fixed path, not read from the environment.
    return QStringLiteral("c:\\Skins");
}
