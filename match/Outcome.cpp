#include "match/Outcome.h"

#include "match/GameWindowCore.h"
#include "render/EndScreens.h"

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

void GameWindowCore::showEndScreen()
{
    state.result = decideOutcome(state);
    setTimerEnabled(false);
    drawEndScreen(state, pictures_, toolkit_, window);
}

} // namespace equilo
