// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Holds a run's time frozen for a scope: a box or window over the game
// window, during which no tick runs and no play is counted. The freeze ends
// however the scope is left.

#include "gamewindow/MatchSession.h"

namespace equilo {

class FrozenTime {
public:
    explicit FrozenTime(MatchSession &core) : core_(core) { core_.freezeTime(); }
    ~FrozenTime() { core_.thawTime(); }
    FrozenTime(const FrozenTime &) = delete;
    FrozenTime &operator=(const FrozenTime &) = delete;

private:
    MatchSession &core_;
};

} // namespace equilo
