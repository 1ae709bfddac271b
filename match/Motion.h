// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One motion step of a subject and the timing constants of a match.

#include "world/Subject.h"

#include <cstdint>

namespace equilo {

// The interval of the game window's timer: one tick is this many milliseconds
// of motion.
constexpr std::int32_t kTimerIntervalMs = 100;

// A subject's move of the tick: takes the whole-pixel snapshot (where it is
// seen until its next move), then moves p by dt milliseconds at its velocity.
void move(Subject &p, std::int32_t dt);

// The move after a contact: only the position changes, the snapshot stays.
void correctiveMove(Subject &p, std::int32_t dt);

} // namespace equilo
