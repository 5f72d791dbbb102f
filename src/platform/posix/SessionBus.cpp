#include "platform/SessionBus.h"

#include <QDir>
#include <QFileInfo>

void askOnlyAnExistingSessionBus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    // The bus a systemd session keeps in the runtime folder, which the library finds by itself.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return;
    // An address nobody can serve (only root could make the folder): the library tries it, fails
    // at once, and starts nothing. Children started from here see the same.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kvaltor-no-session-bus");
}
