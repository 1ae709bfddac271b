#include "match/Outcome.h"

namespace equilo {

bool matchHasEnded(const MatchState &state)
{
    return state.caughtCount >= state.badguyTotal || state.selfBlown || state.tribunalFlag;
}

MatchResult decideOutcome(const MatchState &state)
{
    MatchResult result = kVictory;
    if (state.tribunalFlag)
        result = kTribunal;
    if (state.selfBlown)
        result = kDefeat;
    return result;
}

} // namespace equilo
