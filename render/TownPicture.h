// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small picture of a whole town, for choosing it in a list: the playing
// area scaled to fit, its decorations and obstacles with their own pictures,
// and the subjects where they start as dots of their colours.

#include "platform/Surface.h"
#include "world/MatchState.h"

namespace equilo {

// The town of state at most width x height pixels, the area's shape kept
// and centred on the game's black ground; a blank picture for an empty area.
Surface townPicture(const MatchState &state, int width, int height);

} // namespace equilo
