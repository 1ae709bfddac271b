// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The part of a command that changes the match state: steering changes the
// player's speed by one, the grenade and zoom commands raise their requests
// for the next tick.

#include "match/MatchCommand.h"
#include "world/MatchState.h"

namespace equilo {

// True when the command changed the state (a command of the window, such
// as Pause or Leave, changes nothing here; nor does steering without a player).
bool applyCommand(MatchState &state, MatchCommand command);

} // namespace equilo
