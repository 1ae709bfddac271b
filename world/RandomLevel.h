// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The random level: five obstacles, twenty decorations, the player and
// seventeen citizens (four red circles), two slots with four grenades each.
// Placed by the numbers of the view rectangle, used as world coordinates.

#include "world/Catalogue.h"
#include "world/MatchState.h"

#include <cstdint>

namespace equilo {

// Builds the level into state (the view must be laid out, the previous level
// released) and adds 4 to redCircleTotal. Seeds processRandom() with
// seedSeconds (the calendar time); the draws are part of the game's
// behaviour and happen in a fixed order.
void makeRandomLevel(MatchState &state, const ObjectCatalogue &catalogue, std::int64_t seedSeconds);

} // namespace equilo
