// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a match's view is drawn beyond the rules' own pictures. All are off
// by default, and then the window shows exactly what the rules draw; either
// way the match itself is the same.

namespace equilo {

struct ViewLook {
    // Between ticks the subjects are drawn along their step at the screen's
    // refresh rate (MatchSession::drawBetweenTicks).
    bool smoothMotion = false;
    // The whole playing area at a small scale in a corner of the view.
    bool townMap = false;
    // The red circles left and the play time beside the caught counter.
    bool timeAndCircles = false;

    bool operator==(const ViewLook &) const = default;
};

} // namespace equilo
