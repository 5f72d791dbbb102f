#include "desktop/TaskbarHint.h"

#include "platform/x11/Xcb.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {
using Xcb::Reply;
xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window) {
    const Reply<xcb_query_tree_reply_t> reply(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

// A mapped window belongs to the window manager, which takes state changes as requests.
void askWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                      const xcb_atom_t (&hints)[2], bool add) {
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = state;
    event.data.data32[0] = add ? 1 : 0; // _NET_WM_STATE_ADD / _REMOVE
    event.data.data32[1] = hints[0];
    event.data.data32[2] = hints[1];
    event.data.data32[3] = 1; // the request comes from an application
    xcb_send_event(connection, 0, rootOf(connection, window),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// An unmapped window's state is its own property, which the window manager reads when it maps
// the window. Other states set there (by Qt, say) stay.
void setStateProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t state,
                      const xcb_atom_t (&hints)[2], bool add) {
    std::vector<xcb_atom_t> atoms;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        atoms.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
    }
    for (xcb_atom_t hint : hints) {
        std::erase(atoms, hint);
        if (add)
            atoms.push_back(hint);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.data());
}
} // namespace

void setSkipTaskbar(QWidget* window, bool skip) {
    // Only the xcb platform has a window manager to tell; others (offscreen, say) may still
    // answer for X11 without a connection.
    xcb_connection_t* connection = Xcb::connection();
    if (connection == nullptr)
        return;
    // A window not made yet holds no hint to take back: the window manager meets it on the
    // taskbar anyway.
    if (!skip && window->internalWinId() == 0)
        return;
    const auto id = xcb_window_t(window->winId());
    const auto [state, skipTaskbar, skipPager] = Xcb::atoms<3>(
        connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    const xcb_atom_t hints[2] = {skipTaskbar, skipPager};
    if (window->windowHandle() != nullptr && window->windowHandle()->isVisible())
        askWindowManager(connection, id, state, hints, skip);
    else
        setStateProperty(connection, id, state, hints, skip);
    xcb_flush(connection);
}

void keepBesideOnTaskbar(QWidget* dialog, bool skip) {
    setSkipTaskbar(dialog, skip);
}
