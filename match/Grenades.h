// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Radio-controlled grenades: the first Space lays a charge where the player
// stands, the next one sets it off wherever he is by then.

#include "match/MatchEvents.h"
#include "world/MatchState.h"

#include <cstdint>

namespace equilo {

// A subject is hit when its centre (top-left + 16) lies strictly within
// blastRadius of the charge's centre (top-left + half its size) on both axes.
bool blastHits(const Subject &p, const GrenadeSlot &slot);

// Takes every subject still in play that the blast of slot hits out of play:
// a red circle counts as caught, the player or a green square sets
// tribunalFlag, the player also sets selfBlown (and events hear of it).
void blastTest(MatchState &state, const GrenadeSlot &slot, MatchEvents &events);

// The grenade step of the tick, with the player's current left and top in
// whole pixels. Lays a charge (one from the stock; nothing at all with an
// empty stock) or, when one lies, sets it off and sets blastPending. events
// hear of the charge laid or set off.
void grenadeAction(MatchState &state, std::int32_t left, std::int32_t top, MatchEvents &events);

// The tick after a blast: tells events that the blast is over, then clears
// blastPending.
void endBlast(MatchState &state, MatchEvents &events);

} // namespace equilo
