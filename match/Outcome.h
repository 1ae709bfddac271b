// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a match ends: the end test of the tick and the ranking of outcomes.

#include "world/MatchState.h"

namespace equilo {

// The match is over when every red circle is out of play, or a blast killed
// the player or someone who may not be killed.
bool matchHasEnded(const MatchState &state);

// A defeat outranks a tribunal, a tribunal outranks a victory.
MatchResult decideOutcome(const MatchState &state);

} // namespace equilo
