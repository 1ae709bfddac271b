// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of a match as the player meets it: the captain's speech after a
// defeat and the screen of the outcome on the window. (The fanfare of a
// victory follows it: MatchCues.)

#include "platform/Surface.h"
#include "platform/Toolkit.h"
#include "render/WindowPictures.h"
#include "world/MatchState.h"

namespace equilo {

// For state.tally.result: a defeat first shows the captain's message box (the
// window unchanged under it); then, when drawn, the end screen goes onto the
// window. Nothing for MatchResult::None.
void showEndOfMatch(const MatchState &state, const WindowPictures &pictures, Toolkit &toolkit,
                    Surface &window, bool drawn = true);

} // namespace equilo
