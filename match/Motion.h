#pragma once
// One motion step of a subject and the timing constants of a match.

#include "world/Subject.h"

#include <cstdint>

namespace equilo {

// The interval of the game window's timer: one tick is this many milliseconds
// of motion.
constexpr std::int32_t kTimerIntervalMs = 100;

// Moves p by dt milliseconds at its velocity. An ordinary move (correctiveMove
// false) first takes the whole-pixel snapshot and winds down the removal
// flags; a corrective move only changes the position. correctiveMove is
// cleared either way.
void move(Subject &p, std::int32_t dt, bool &correctiveMove);

} // namespace equilo
