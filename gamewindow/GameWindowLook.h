// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the player asked the game window to draw a run beyond the match's own
// frames: the machine's switches, handed to the run at each showing of the
// window. Both off is the picture the rules' frames make, and what the
// headless runner always draws.

namespace equilo {

struct GameWindowLook {
    bool smoothMotion = false; // subjects drawn between ticks along their step
    bool townMap = false;      // the whole town at a small scale in a corner

    bool operator==(const GameWindowLook &) const = default;
};

} // namespace equilo
