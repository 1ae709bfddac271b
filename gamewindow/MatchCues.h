// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound the player hears for a match event: a red circle caught
// ("capture"), a green square hurt ("dog"), a charge laid ("turn") or set off
// ("boom"), a victory ("victory"). The game window plays them; the headless
// runner writes them into its trace.

#include "match/MatchEvents.h"

#include <string_view>

namespace equilo {

class MatchCues : public MatchEvents {
public:
    void redCircleCaught(int) override { cue("capture"); }
    void greenSquareHurt(int) override { cue("dog"); }
    void chargeLaid(const GrenadeSlot &) override { cue("turn"); }
    void chargeSetOff(const GrenadeSlot &) override { cue("boom"); }
    void matchEnded(MatchResult result) override
    {
        if (result == MatchResult::Victory)
            cue("victory");
    }

protected:
    virtual void cue(std::string_view name) = 0;
};

} // namespace equilo
