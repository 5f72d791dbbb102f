#include "platform/FilePaths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

bool isWritableFolder(const QString& folder) {
    // Attributes and ACLs do not tell (Program Files looks writable to them): try it.
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("kvaltor-probe-XXXXXX")));
    return probe.open();
}

QString userConfigHome() {
    const QString roaming = qEnvironmentVariable("APPDATA");
    if (roaming.isEmpty() || !QDir::isAbsolutePath(roaming))
        return {};
    return QDir::cleanPath(QDir::fromNativeSeparators(roaming));
}

QString userSkinFolder() {
    return QStringLiteral("c:\\Skins");
}
