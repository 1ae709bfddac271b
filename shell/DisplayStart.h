// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt application's construction, which connects to the display. Without
// one (no DISPLAY, or a display that cannot be reached) Qt would print its
// platform plugins' notes and abort; here the program says so in one line on
// standard error and ends with status 1.

namespace equilo {

class DisplayStart {
public:
    // From here until done(), Qt's messages are held back; a fatal one ends
    // the program as described.
    DisplayStart();
    DisplayStart(const DisplayStart &) = delete;
    DisplayStart &operator=(const DisplayStart &) = delete;
    ~DisplayStart();

    // The application exists: the messages held back go out as Qt would
    // have shown them, and Qt's own handling is back.
    void done();

private:
    bool active_ = false;
};

// The line printed when there is no display, from the DISPLAY and
// WAYLAND_DISPLAY the process was given (null when unset).
const char *noDisplayLine();

} // namespace equilo
