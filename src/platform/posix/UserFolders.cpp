#include "platform/FilePaths.h"
#include "platform/UserStateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

bool isWritableFolder(const QString& folder) {
    // access() also knows read-only mounts; creating a file needs the search right as well.
    return QFileInfo(folder).isDir() &&
           ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

namespace {
// $<variable>, or <underHome> in the home folder. A relative path in the variable is invalid and
// to be ignored, as the XDG rules say: it would depend on the folder the program started in.
QString xdgFolder(const char* variable, const QString& underHome) {
    const QString xdg = qEnvironmentVariable(variable);
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg);
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        return {};
    return QDir::cleanPath(home + u'/' + underHome);
}
} // namespace

QString userConfigHome() {
    return xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString userDataHome() {
    return xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString userStateHome() {
    return xdgFolder("XDG_STATE_HOME", QStringLiteral(".local/state"));
}

QString userSkinFolder() {
    const QString dataHome = userDataHome();
    return dataHome.isEmpty() ? QString() : dataHome + QStringLiteral("/kvaltor/skins");
}
