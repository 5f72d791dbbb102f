#include "platform/Compositing.h"

#include "platform/x11/Xcb.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// On X11 a compositing manager owns the selection _NET_WM_CM_S<screen> for as long as it runs.
namespace Compositing {
namespace {
using Xcb::connection;
using Xcb::Reply;

int screenNumber() {
    // The display name ends in ".<screen>" when it names one; Qt opens that screen.
    const QByteArray display = qgetenv("DISPLAY");
    const int colon = display.lastIndexOf(':');
    const int dot = display.lastIndexOf('.');
    return dot > colon ? display.mid(dot + 1).toInt() : 0;
}

// The child of the root window that holds window: the window manager's frame, or the window.
xcb_window_t topLevelOf(xcb_connection_t* c, xcb_window_t window) {
    for (int depth = 0; depth < 16; ++depth) {
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == XCB_WINDOW_NONE || tree->parent == tree->root)
            return window;
        window = tree->parent;
    }
    return window;
}
} // namespace

bool isActive() {
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return false;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber());
    return Xcb::selectionOwner(c, name.constData()) != XCB_WINDOW_NONE;
}

void stackBelow(QWindow* lower, QWindow* upper) {
    xcb_connection_t* c = connection();
    if (c == nullptr || lower == nullptr || upper == nullptr)
        return;
    const uint32_t values[] = {topLevelOf(c, xcb_window_t(upper->winId())), XCB_STACK_MODE_BELOW};
    xcb_configure_window(c, topLevelOf(c, xcb_window_t(lower->winId())),
                         XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_flush(c);
}

void markAsDecoration(QWindow* window) {
    xcb_connection_t* c = connection();
    if (c == nullptr || window == nullptr)
        return;
    static const char role[] = "decoration";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                        Xcb::atom(c, "WM_WINDOW_ROLE"), XCB_ATOM_STRING, 8, sizeof role - 1, role);
    xcb_flush(c);
}

} // namespace Compositing
