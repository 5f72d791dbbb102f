#pragma once

#include <QSettings>

// Whether the test runs under Wine, whose stand-in fonts and slower first showing are not what a
// Windows machine gives: Wine keeps its own settings in the registry.
inline bool runningUnderWine() {
#ifdef Q_OS_WIN
    return !QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Wine"), QSettings::NativeFormat)
                .childGroups()
                .isEmpty();
#else
    return false;
#endif
}
