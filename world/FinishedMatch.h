// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a finished match came to, as one record: the game window hands it
// over, the replay claims it, the local store, the outbox and the club keep
// it, and the lists of matches show it. A record that needs more (a date,
// an id, the replay's text) holds one of these beside its own fields.

#include "world/MatchResult.h"

#include <cstdint>

namespace equilo {

struct FinishedMatch {
    MatchResult result = MatchResult::None;
    std::int32_t caught = 0; // red circles caught
    std::int32_t score = 0;
    // Won with the developers' debug victory key: it must not count.
    bool debugVictory = false;
    // The level held no red circle: its victory at the first tick counts
    // for nobody, or anyone could raise his victories with an empty level.
    bool nothingToCatch = false;
    bool leftEarly = false; // left with Esc before an outcome
    std::int64_t ticks = 0;
    std::int64_t elapsedMs = 0;

    friend bool operator==(const FinishedMatch &, const FinishedMatch &) = default;
};

} // namespace equilo
