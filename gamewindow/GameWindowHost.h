// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game window's core needs from the window that hosts it: the
// timer switches and closing. The Qt dialog and the headless runner provide it.

#include "platform/Geometry.h"

namespace equilo {

class GameWindowHost {
public:
    virtual ~GameWindowHost() = default;

    // The tick's timer on or off; while on, the host calls tick every 100 ms.
    virtual void setTimerEnabled(bool enabled) = 0;

    // The frames between ticks on or off (smooth motion): while on, the host
    // calls drawBetweenTicks at the screen's refresh rate. Asked for only
    // while the look has smooth motion and the match's tick runs.
    virtual void setFramesEnabled(bool) {}

    // Ends the modal showing. The host calls finishRun once the handler that
    // asked for it has returned, and delivers no more events to the run.
    virtual void requestClose() = 0;

    // The match is over; its end screen (and a defeat's box) is about to
    // show. MatchSession::endedRunResult tells its result from now on.
    virtual void matchEnded() {}

    // A window (client) point on the screen, e.g. to open a popup menu there.
    virtual Point clientToScreen(int x, int y) { return {x, y}; }
};

} // namespace equilo
