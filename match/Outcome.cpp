// SPDX-License-Identifier: GPL-3.0-or-later
#include "match/Outcome.h"

namespace equilo {

bool matchHasEnded(const MatchState &state)
{
    // A level with no red circles passes this test too, as 0 >= 0.
    return state.tally.caughtCount >= state.tally.redCircleTotal || state.tally.selfBlown ||
           state.tally.tribunalFlag;
}

MatchResult decideOutcome(const MatchState &state)
{
    MatchResult result = MatchResult::Victory;
    if (state.tally.tribunalFlag)
        result = MatchResult::Tribunal;
    // Checked last so that it overrides: with both flags set, Tribunal is replaced by Defeat.
    if (state.tally.selfBlown)
        result = MatchResult::Defeat;
    return result;
}

} // namespace equilo
