#include "platform/WindowClass.h"

#include "platform/x11/Xcb.h"

#include <QCoreApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

namespace {
// Each window gets its class as soon as it exists on the X server, before it is ever mapped,
// so the window manager never sees another one.
class ProgramClass final : public QObject {
public:
    explicit ProgramClass(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PlatformSurface && watched->isWindowType() &&
            static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated) {
            setClass(static_cast<QWindow*>(watched));
        }
        return false;
    }

private:
    static void setClass(QWindow* window) {
        xcb_connection_t* c = Xcb::connection();
        if (c == nullptr || window->winId() == 0)
            return;
        // Instance, then class, each ending in a NUL.
        static const char windowClass[] = "kvaltor\0Kvaltor";
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                            XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof windowClass, windowClass);
    }
};
} // namespace

void giveWindowsTheProgramClass(QCoreApplication& app) {
    if (Xcb::connection() == nullptr)
        return;
    app.installEventFilter(new ProgramClass(&app));
}
