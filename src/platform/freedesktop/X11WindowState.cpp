/*
 * Sets the X11 _NET_WM_STATE of a widget's window so the window skips the task bar and the pager,
 * keeping any states already listed. Each atom is interned with a blocking round trip. The current
 * property is read, the missing skip atoms are appended, and the whole list is written back. A
 * flush then sends the request at once.
 */
#include "platform/freedesktop/X11WindowState.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace platform {
namespace {

// xcb replies are allocated with malloc and freed by the caller with free; this deleter lets
// unique_ptr do that.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr));
    // A failed request gives a null reply, read here as XCB_ATOM_NONE, which keepOutOfTaskBar
    // skips.
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

void keepOutOfTaskBar(QWidget& widget) {
    // Off X11 the native interface is null, so there is no connection and nothing is done.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return;
    }
    // winId creates the native window if it does not exist yet.
    const auto window = static_cast<xcb_window_t>(widget.winId());
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    // What is already asked for stays: Qt adds its own states to the list as it maps the
    // window, and so do we.
    std::vector<xcb_atom_t> states;
    // The length is counted in 32-bit units, so up to 1024 atoms are read.
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* existing = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        // The value length is counted in bytes, so 8 bytes give 2 atoms.
        states.assign(existing, existing + xcb_get_property_value_length(reply.get()) / 4);
    }
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t skip = atom(connection, name);
        // An atom that failed to intern is skipped, and one already listed is not added twice.
        if (skip != XCB_ATOM_NONE &&
            std::find(states.begin(), states.end(), skip) == states.end()) {
            states.push_back(skip);
        }
    }
    // Replaces the list with the merged one. With nothing read and both atoms known, the list is
    // just the two skip states.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

} // namespace platform
