#include "desktop/GuardPlace.h"

#include <QDir>
#include <windows.h>

QList<GuardPlace> guardPlaces(const QString& name) {
    // The temporary folder is the user's own; the session in the names keeps the copies of one
    // user in two sessions (a second desktop through Remote Desktop) apart, as their windows are.
    DWORD session = 0;
    ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
    const QString own = QStringLiteral("%1-%2").arg(name).arg(session);
    return {{QDir(QDir::tempPath()).filePath(own + QStringLiteral(".lock")), own}};
}
