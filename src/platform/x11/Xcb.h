#pragma once

// The few xcb helpers every X11 file here needs: Qt's own connection, replies that free
// themselves, and atoms by name.

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <xcb/xcb.h>

namespace Xcb {
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// Qt's connection to the X server; null on every other platform (offscreen, Wayland), which may
// still answer for X11 without one.
inline xcb_connection_t* connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

namespace detail {
// Atoms this process has learnt; an atom lasts as long as the X server, so each name costs one
// round trip a run.
inline std::unordered_map<std::string, xcb_atom_t>& knownAtoms(xcb_connection_t* connection) {
    static xcb_connection_t* knownFor = nullptr;
    static std::unordered_map<std::string, xcb_atom_t> known;
    if (knownFor != connection) {
        known.clear();
        knownFor = connection;
    }
    return known;
}
} // namespace detail

// The atoms of those names, asked for together: one round trip for all the names not known yet.
// With onlyIfExists, XCB_ATOM_NONE for a name no client has made yet (asked again next time).
template <std::size_t N>
std::array<xcb_atom_t, N> atoms(xcb_connection_t* connection,
                                const std::array<const char*, N>& names,
                                bool onlyIfExists = false) {
    auto& known = detail::knownAtoms(connection);
    std::array<xcb_atom_t, N> found{};
    std::array<std::optional<xcb_intern_atom_cookie_t>, N> asked;
    for (std::size_t i = 0; i < N; ++i) {
        if (const auto it = known.find(names[i]); it != known.end())
            found[i] = it->second;
        else
            asked[i] = xcb_intern_atom(connection, onlyIfExists ? 1 : 0,
                                       uint16_t(std::strlen(names[i])), names[i]);
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (!asked[i])
            continue;
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, *asked[i], nullptr));
        found[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        if (found[i] != XCB_ATOM_NONE)
            known.emplace(names[i], found[i]);
    }
    return found;
}

// The atom of that name; with onlyIfExists, XCB_ATOM_NONE when no client has made it yet.
inline xcb_atom_t atom(xcb_connection_t* connection, const char* name, bool onlyIfExists = false) {
    return atoms<1>(connection, {name}, onlyIfExists)[0];
}

// The window that owns that selection; XCB_WINDOW_NONE when none does.
inline xcb_window_t selectionOwner(xcb_connection_t* connection, xcb_atom_t selection) {
    const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr));
    return owner ? owner->owner : xcb_window_t(XCB_WINDOW_NONE);
}

// The same by the selection's name; a name no client has made yet was never owned.
inline xcb_window_t selectionOwner(xcb_connection_t* connection, const char* name) {
    const xcb_atom_t selection = atom(connection, name, true);
    return selection != XCB_ATOM_NONE ? selectionOwner(connection, selection)
                                      : xcb_window_t(XCB_WINDOW_NONE);
}
} // namespace Xcb
