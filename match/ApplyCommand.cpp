// SPDX-License-Identifier: GPL-3.0-or-later
#include "match/ApplyCommand.h"

#include "world/WrapInt.h"

namespace equilo {

namespace {

bool steer(MatchState &state, MatchCommand command)
{
    // The storage can hold entries while subjectCount is 0, so both are checked before subject 0,
    // the player, is touched.
    if (state.level.subjectStorage.empty() || state.level.subjectCount < 1)
        return false;
    Subject &player = state.level.subjectStorage[0];
    switch (command) {
    // Each command shifts the speed by one and sets no direction: from vx 1, two SteerLeft give 0,
    // then -1.
    case MatchCommand::SteerLeft: player.vx = wrapSub(player.vx, 1); break;
    case MatchCommand::SteerRight: player.vx = wrapAdd(player.vx, 1); break;
    case MatchCommand::SteerUp: player.vy = wrapSub(player.vy, 1); break;
    case MatchCommand::SteerDown: player.vy = wrapAdd(player.vy, 1); break;
    default: break;
    }
    return true;
}

} // namespace

bool applyCommand(MatchState &state, MatchCommand command)
{
    switch (command) {
    case MatchCommand::SteerLeft:
    case MatchCommand::SteerUp:
    case MatchCommand::SteerRight:
    case MatchCommand::SteerDown: return steer(state, command);
    // A request is a flag, not a count: a second command before it is cleared adds nothing, yet
    // still returns true.
    case MatchCommand::Grenade: state.grenade.grenadeRequest = true; return true;
    case MatchCommand::ZoomIn: state.run.zoomInRequest = true; return true;
    case MatchCommand::ZoomOut: state.run.zoomOutRequest = true; return true;
    default: return false;
    }
}

} // namespace equilo
