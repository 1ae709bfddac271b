// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contact pass that follows a subject's motion step: bounces off other
// subjects in play, off obstacles and off the edges of the playing area, each
// followed at once by a corrective move.

#include "match/ContactIndex.h"
#include "match/MatchEvents.h"
#include "world/MatchState.h"

#include <cstdint>

namespace equilo {

// Contact pass of subject i, whose ordinary move has just been made with the
// time step dt. When i is the player, every subject he touches goes through
// the capture rule before he bounces off it; events hear of its catches.
// The index finds the candidates; it must be up to date with the state
// (ContactIndex::refresh) and is kept so for subject i's new place. The
// index counts the pass's contact tests; beyond the index's limit the pass
// tests nothing (ContactIndex::startCount).
void resolveContacts(MatchState &state, int i, std::int32_t dt, MatchEvents &events,
                     ContactIndex &index);

// The same with an index built for this call alone.
void resolveContacts(MatchState &state, int i, std::int32_t dt, MatchEvents &events);

} // namespace equilo
