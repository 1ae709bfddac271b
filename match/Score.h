// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The score of a run, computed when the game window closes.

#include "world/MatchState.h"

#include <cstdint>

namespace equilo {

// The seconds of a run as the score counts them: the hours, minutes and
// seconds of the span (whole days and milliseconds dropped), and at least 1,
// so that a run shorter than a second scores as one of a second.
std::int32_t scoredSeconds(std::int64_t elapsedMs);

// Half the playing area's perimeter x 32 x caughtCount / seconds, truncated
// toward zero, computed exactly and clamped to the 32-bit range.
std::int32_t matchScore(const MatchState &state, std::int64_t elapsedMs);

} // namespace equilo
