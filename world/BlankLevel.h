// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The starting level of a new editor run: the police station, a small stone,
// the player, and two weapon slots (4 and 0 grenades). No random draws.

#include "world/Catalogue.h"
#include "world/MatchState.h"

namespace equilo {

// Builds the level into state; subjectTotal gets the editor's capacity of 25.
void makeBlankLevel(MatchState &state, const ObjectCatalogue &catalogue);

} // namespace equilo
