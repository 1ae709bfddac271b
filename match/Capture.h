#pragma once
// The capture rule: what the player's touch does to another subject.

#include "world/MatchState.h"

namespace equilo {

class Toolkit;

// Runs for a subject q found in contact with the player, before the player
// bounces off it: a red circle in play is caught ("capture"), a green square
// in play barks ("dog"), anything else is left alone.
void applyCapture(MatchState &state, Subject &q, Toolkit &toolkit);

} // namespace equilo
