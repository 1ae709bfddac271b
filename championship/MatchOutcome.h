// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a finished match run hands to the championship: its result, the red
// circles caught and the score. A victory forced with the debug key, or won
// on a level with no red circle, is marked and never counted.

#include "world/MatchResult.h"

#include <cstdint>

namespace equilo {

struct MatchOutcome {
    MatchResult result = MatchResult::None;
    std::int32_t caughtCount = 0;
    std::int32_t matchScore = 0;
    bool debugVictory = false;
    // The level held no red circle: its victory at the first tick counts
    // for nobody, or anyone could raise his victories with an empty level.
    bool nothingToCatch = false;
};

} // namespace equilo
