// SPDX-License-Identifier: GPL-3.0-or-later
#include "match/Outcome.h"

namespace equilo {

bool matchHasEnded(const MatchState &state)
{
    // With no red circles the count test holds at once, 0 >= 0.
    return state.tally.caughtCount >= state.tally.redCircleTotal || state.tally.selfBlown ||
           state.tally.tribunalFlag;
}

MatchResult decideOutcome(const MatchState &state)
{
    // Later tests overwrite earlier ones, so with both flags set the result is kDefeat.
    MatchResult result = kVictory;
    if (state.tally.tribunalFlag)
        result = kTribunal;
    if (state.tally.selfBlown)
        result = kDefeat;
    return result;
}

} // namespace equilo
