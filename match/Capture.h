// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The capture rule: what the player's touch does to another subject.

#include "match/MatchEvents.h"
#include "world/MatchState.h"

namespace equilo {

// Runs for subject index found in contact with the player, before the player
// bounces off it: a red circle in play is caught, a green square in play is
// hurt, anything else is left alone. events hear of either.
void applyCapture(MatchState &state, int index, MatchEvents &events);

} // namespace equilo
