// SPDX-License-Identifier: GPL-3.0-or-later
// Frozen time: the spans of a run in which a box, a window or the pause
// holds the match. The timer is off and the span is taken out of the play
// that the score and the replay count.
#include "gamewindow/FrozenTime.h"

#include "platform/Toolkit.h"

#include <algorithm>

namespace equilo {

void MatchSession::freezeTime()
{
    if (freezes_++ > 0)
        return;
    frozenSinceMs_ = toolkit_.nowMs();
    if (timerEnabled_)
        host_.setTimerEnabled(false);
}

void MatchSession::thawTime()
{
    if (freezes_ == 0 || --freezes_ > 0)
        return;
    takeOutFrozenSpan();
    // A fresh interval from now: the next tick comes a whole tick later.
    if (timerEnabled_ && !state.run.editorMode)
        host_.setTimerEnabled(true);
}

void MatchSession::takeOutFrozenSpan()
{
    const std::int64_t now = toolkit_.nowMs();
    // The score counts the span from the run's start to the match's end:
    // a frozen span is moved out of it by starting it later. A freeze on
    // the end screen takes nothing off.
    const std::int64_t until = matchEndMs_ ? std::min(now, *matchEndMs_) : now;
    if (state.run.runStarted && until > frozenSinceMs_)
        state.run.playStartMs += until - frozenSinceMs_;
    frozenSinceMs_ = now;
}

} // namespace equilo
