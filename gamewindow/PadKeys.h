// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A gamepad's controls as the commands of a match: the d-pad and the stick
// steer, A throws the grenade, the shoulders zoom out and in, Start pauses
// and resumes, Back leaves. A held direction repeats as a held arrow key
// does, after the keyboard's repeat delay and at its rate, so that each
// repeat adds speed.

#include "match/MatchCommand.h"
#include "platform/PadControls.h"

#include <array>
#include <cstdint>
#include <vector>

namespace equilo {

struct KeyRepeat {
    int delayMs = 500;
    int intervalMs = 40;
};

class PadKeys {
public:
    explicit PadKeys(KeyRepeat repeat = {}) : repeat_(repeat) {}

    // The commands for what is held at nowMs: one for each control pressed
    // since the last call, and the repeats of held directions that fell due.
    std::vector<MatchCommand> update(PadControls held, std::int64_t nowMs);
    // Starts over with `held` counted as long held, not as new presses (a
    // window that has just opened sees no press made before it).
    void restart(PadControls held);

private:
    KeyRepeat repeat_;
    PadControls held_ = 0;
    std::array<std::int64_t, 4> nextRepeatMs_{}; // per direction
    std::array<bool, 4> repeating_{};
};

} // namespace equilo
