/*
 * Guesses from the environment and the file system whether a PulseAudio-compatible server should
 * answer, so that a failed connection is reported only then.
 */
#include "desktop/posix/SoundServer.h"

#include <QFileInfo>
#include <QString>
#include <QtGlobal>

namespace {
bool socketIn(const char* variable, const char* below) {
    const QString folder = qEnvironmentVariable(variable);
    return !folder.isEmpty() && QFileInfo::exists(folder + QLatin1String(below));
}
} // namespace

bool soundServerExpected() {
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return true;
    // libpulse looks for its runtime folder in PULSE_RUNTIME_PATH first, then XDG_RUNTIME_DIR.
    if (!qEnvironmentVariableIsEmpty("PULSE_RUNTIME_PATH"))
        return socketIn("PULSE_RUNTIME_PATH", "/native");
    // Reached only when PULSE_RUNTIME_PATH is unset or empty.
    return socketIn("XDG_RUNTIME_DIR", "/pulse/native") ||
           QFileInfo::exists(QStringLiteral("/run/pulse/native"));
}
