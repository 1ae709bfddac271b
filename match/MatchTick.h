// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of one 100 ms tick of a match, in their order: the zoom keys, the
// subjects' moves and contacts, the grenade step, the page following the
// player and the end test. Nothing is drawn here; events hear of every change.

#include "match/ContactIndex.h"
#include "match/MatchEvents.h"
#include "world/MatchState.h"

namespace equilo {

// The zoom keys pressed since the last tick (or, in the editor, this key):
// out first, then in, and both requests cleared.
void applyZoomRequests(MatchState &state);

// Runs the tick's rules on a level in play. Returns true when the match ended
// in this tick: matchOver is then set, result holds the outcome and events
// heard matchEnded last. contacts must have been prepared for the level
// (ContactIndex::forgetLevel when a level is obtained).
bool runMatchTick(MatchState &state, ContactIndex &contacts, MatchEvents &events);

} // namespace equilo
