#pragma once
// Radio-controlled grenades: the first Space lays a charge where the player
// stands, the next one sets it off wherever he is by then.

#include "render/RenderTargets.h"
#include "world/MatchState.h"

#include <cstdint>

namespace equilo {

class Toolkit;

// A subject is hit when its centre (top-left + 16) lies strictly within
// blastRadius of the charge's centre (top-left + half its size) on both axes.
bool blastHits(const Person &p, const ArmSlot &slot);

// Takes every subject still in play that the blast of slot hits out of play:
// a red circle counts as caught, the player or a green square sets
// tribunalFlag, the player also sets selfBlown.
void blastTest(MatchState &state, const ArmSlot &slot);

// The grenade step of the tick, with the player's current left and top in
// whole pixels. Lays a charge ("turn", one from the stock; nothing at all with
// an empty stock) or, when one lies, sets it off ("boom"). The charge and
// blast pictures go into targets' back buffer; null targets draw nothing.
void grenadeAction(MatchState &state, std::int32_t left, std::int32_t top, Toolkit &toolkit,
                   RenderTargets *targets, const Surface &boom);

// The tick after a blast: clears blastPending and, with targets, puts back
// what lay under the blast picture.
void removeBlastPicture(MatchState &state, RenderTargets *targets);

} // namespace equilo
