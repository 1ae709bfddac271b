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
    // Only a victory that the debug key brought about is left out of the
    // championship: a defeat or tribunal in the same tick, or a victory that
    // caught every red circle of the level, is real.
    if (state.debugVictory &&
        (state.result != kVictory || state.caughtCount >= badguysBeforeDebugKey_))
        state.debugVictory = false;
    setTimerEnabled(false);
    drawEndScreen(state, pictures_, toolkit_, window);
}

} // namespace equilo
