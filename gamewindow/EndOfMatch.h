#pragma once
// The end of a match as the player meets it: the captain's speech after a
// defeat, the screen of the outcome on the window, the fanfare of a victory.

#include "platform/Surface.h"
#include "platform/Toolkit.h"
#include "world/MatchState.h"
#include "world/WindowPictures.h"

namespace equilo {

// For state.tally.result: a defeat first shows the captain's message box (the
// window unchanged under it); then, when drawn, the end screen goes onto the
// window; a victory then plays its "victory" cue. Nothing for kNoResult.
void showEndOfMatch(const MatchState &state, const WindowPictures &pictures, Toolkit &toolkit,
                    Surface &window, bool drawn = true);

} // namespace equilo
