// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game window's nested event loops that hold its own handlers back: the
// question whether to leave (no tick runs under it) and a dialog over the
// window (no paint runs under it). Each is raised by a ReentryGuard for the
// scope of the box or dialog.

namespace equilo {

struct ModalFlags {
    bool leaveQuestion = false;
    bool dialogOpen = false;
};

} // namespace equilo
