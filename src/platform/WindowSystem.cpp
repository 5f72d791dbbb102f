#include "platform/WindowSystem.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

void prepareWindowSystem() {
    // The program redraws one line of its title once a second all day long. On X11, shared-memory
    // images buy nothing for so small a window and cost the X event thread a wake-up per redraw.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");

    // On a Wayland session a program may not place its windows, move them from its own code or
    // keep them off the taskbar; through XWayland it can. A platform the user chose stays.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsSet("DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

bool programPlacesWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
