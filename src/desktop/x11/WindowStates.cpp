#include "desktop/WindowStates.h"

#include "platform/x11/Xcb.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {
using Xcb::atom;
using Xcb::Reply;
// Reads a property of 32-bit fields into fields (missing ones stay zero); false if it is absent.
template <std::size_t N>
bool readFields(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                std::array<uint32_t, N>& fields) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, N),
        nullptr));
    if (!reply || reply->format != 32 || reply->type == XCB_ATOM_NONE)
        return false;
    const auto count = std::min<std::size_t>(N, xcb_get_property_value_length(reply.get()) / 4);
    std::memcpy(fields.data(), xcb_get_property_value(reply.get()), count * 4);
    return true;
}
} // namespace

void restoreFromMinimised(QWidget* window) {
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    xcb_connection_t* connection = Xcb::connection();
    if (connection == nullptr || window->windowHandle() == nullptr || window->isVisible())
        return;
    // Qt marks the window's hints to start iconified when it minimises it, and clears the mark
    // only when it restores the window itself, not when the window manager does.
    const auto id = xcb_window_t(window->winId());
    std::array<uint32_t, 9> hints{}; // WM_HINTS: flags, input, initial state, …
    constexpr uint32_t stateHint = 1 << 1, normalState = 1, iconicState = 3;
    if (!readFields(connection, id, XCB_ATOM_WM_HINTS, hints) || !(hints[0] & stateHint) ||
        hints[2] != iconicState)
        return;
    hints[2] = normalState;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
                        32, uint32_t(hints.size()), hints.data());
    xcb_flush(connection);
}

void offerNoMaximising(QWidget* window) {
    xcb_connection_t* connection = Xcb::connection();
    if (connection == nullptr)
        return;
    // Qt writes only the decorations of a frameless window's Motif hints; the functions say
    // what the window manager may do with it: move, minimise, close, nothing else.
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t motif = atom(connection, "_MOTIF_WM_HINTS");
    std::array<uint32_t, 5> hints{}; // flags, functions, decorations, input mode, status
    readFields(connection, id, motif, hints);
    constexpr uint32_t functionsValid = 1 << 0;
    constexpr uint32_t move = 1 << 2, minimise = 1 << 3, close = 1 << 5;
    hints[0] |= functionsValid;
    hints[1] = move | minimise | close;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32,
                        uint32_t(hints.size()), hints.data());
    xcb_flush(connection);
}
