// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's side of the game window: pointer events and commands of an editing run.
// The editor implements it; a window without one (or outside editor mode)
// ignores the pointer.

#include "gamewindow/EditingCommand.h"

namespace equilo {

class MatchSession;

enum class MouseButton { Left, Right, Middle };

// Which buttons and modifier keys are held during a pointer event.
struct PointerState {
    bool left = false;
    bool right = false;
    bool middle = false;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

class EditorHooks {
public:
    virtual ~EditorHooks() = default;

    // Positions are window (client) pixels.
    virtual void mouseDown(MatchSession &window, MouseButton button, PointerState held, int x,
                           int y) = 0;
    virtual void mouseMove(MatchSession &window, PointerState held, int x, int y) = 0;
    virtual void mouseUp(MatchSession &window, MouseButton button, PointerState held, int x, int y) = 0;

    // A command of an editing run, before the window's own handling; true
    // when the editor took it.
    virtual bool command(MatchSession &, EditingCommand /*command*/) { return false; }
    // An editing run has its level, and an editing run ended.
    virtual void runStarted(MatchSession &) {}
    virtual void runEnded(MatchSession &) {}
};

} // namespace equilo
