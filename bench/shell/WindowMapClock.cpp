// SPDX-License-Identifier: GPL-3.0-or-later
// Time from launching a program until the X server maps its window with a
// given title: the clock that bench/shell/startup.sh reads.
//
//   window_map_clock TITLE PROGRAM [ARGUMENTS...]
//
// Listens for the root window's MapNotify events (no polling), starts
// PROGRAM, and at the first map of a top-level window whose name is TITLE
// prints the seconds elapsed, ends the program and exits 0. Exits 1 when the
// program ends first or nothing is mapped within 60 seconds, 2 on misuse.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string propertyText(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property,
                                                              XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return {};
    const std::string text(static_cast<const char *>(xcb_get_property_value(reply)),
                           std::size_t(xcb_get_property_value_length(reply)));
    std::free(reply);
    return text;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fputs("usage: window_map_clock TITLE PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    const std::string title = argv[1];
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("window_map_clock: no X display\n", stderr);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netName = atom(connection, "_NET_WM_NAME");
    xcb_flush(connection);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 1;
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fputs("window_map_clock: the program ended before its window appeared\n", stderr);
            return 1;
        }
        xcb_generic_event_t *event = xcb_poll_for_event(connection);
        if (!event) {
            // Wakes for the next event, or now and then to notice the program's end.
            if (poll(&watch, 1, 200) == 0 &&
                std::chrono::steady_clock::now() - start > std::chrono::seconds(60))
                break;
            continue;
        }
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            const auto elapsed = std::chrono::steady_clock::now() - start;
            if (propertyText(connection, map->window, netName) == title ||
                propertyText(connection, map->window, XCB_ATOM_WM_NAME) == title) {
                std::printf("%.4f\n", std::chrono::duration<double>(elapsed).count());
                status = 0;
                std::free(event);
                break;
            }
        }
        std::free(event);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    return status;
}
