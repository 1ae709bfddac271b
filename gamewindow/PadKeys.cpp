// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow/PadKeys.h"

#include <optional>

namespace equilo {

namespace {

// B plays nothing in a match.
constexpr std::array<std::optional<MatchCommand>, kPadControlCount> kCommands = {
    MatchCommand::SteerLeft, MatchCommand::SteerUp, MatchCommand::SteerRight, MatchCommand::SteerDown,
    MatchCommand::Grenade,   std::nullopt,          MatchCommand::ZoomOut,    MatchCommand::ZoomIn,
    MatchCommand::Pause,     MatchCommand::Leave,
};

// After a long stall (a message box) a held direction adds at most so many
// repeats at once.
constexpr int kMostRepeatsAtOnce = 4;

} // namespace

std::vector<MatchCommand> PadKeys::update(PadControls held, std::int64_t nowMs)
{
    std::vector<MatchCommand> keys;
    for (int i = 0; i < kPadControlCount; ++i) {
        const auto control = static_cast<PadControl>(i);
        const bool now = isHeld(held, control);
        const bool before = isHeld(held_, control);
        if (now && !before && kCommands[i])
            keys.push_back(*kCommands[i]);
        if (i >= 4)
            continue;
        // The four directions repeat while held.
        if (!now) {
            repeating_[i] = false;
        } else if (!before) {
            repeating_[i] = true;
            nextRepeatMs_[i] = nowMs + repeat_.delayMs;
        } else if (repeating_[i]) {
            for (int n = 0; nowMs >= nextRepeatMs_[i] && n < kMostRepeatsAtOnce; ++n) {
                keys.push_back(*kCommands[i]);
                nextRepeatMs_[i] += repeat_.intervalMs;
            }
            if (nowMs >= nextRepeatMs_[i])
                nextRepeatMs_[i] = nowMs + repeat_.intervalMs;
        }
    }
    held_ = held;
    return keys;
}

void PadKeys::restart(PadControls held)
{
    held_ = held;
    repeating_ = {};
}

} // namespace equilo
