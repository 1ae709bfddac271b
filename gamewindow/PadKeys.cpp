// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow/PadKeys.h"

namespace equilo {

namespace {

constexpr std::array<GameKey, kPadControlCount> kKeys = {
    GameKey::Left,           GameKey::Up,        GameKey::Right, GameKey::Down,   GameKey::Space,
    GameKey::Other, // B plays nothing in a match
    GameKey::NumpadSubtract, GameKey::NumpadAdd, GameKey::P,     GameKey::Escape,
};

// After a long stall (a message box) a held direction adds at most so many
// repeats at once.
constexpr int kMostRepeatsAtOnce = 4;

} // namespace

std::vector<GameKey> PadKeys::update(PadControls held, std::int64_t nowMs)
{
    std::vector<GameKey> keys;
    for (int i = 0; i < kPadControlCount; ++i) {
        const auto control = static_cast<PadControl>(i);
        const bool now = isHeld(held, control);
        const bool before = isHeld(held_, control);
        if (now && !before && kKeys[i] != GameKey::Other)
            keys.push_back(kKeys[i]);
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
                keys.push_back(kKeys[i]);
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
