// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow/ReplayPlayback.h"

#include "gamewindow/CommandCodes.h"

#include <algorithm>

namespace equilo {

bool ReplayPlayback::start(MatchState &state)
{
    current_ = next_;
    // Stays set after finish, which clears only current_, so it still tells that the last start
    // had a replay.
    playedBack_ = current_ != nullptr;
    if (!current_)
        return false;
    state.run.editorMode = false;
    state.run.loadFromFile = false;
    // Saved before the replay's values overwrite them. A second start without finish in between
    // would save the replay's own zoom as the one to restore.
    zoomBefore_ = state.view.zoom;
    zoomOutRequestBefore_ = state.run.zoomOutRequest;
    zoomInRequestBefore_ = state.run.zoomInRequest;
    // A replay made in memory is not bounded by the reader: no zoom of 0.
    state.view.zoom = std::clamp(current_->startZoom, 1, kMaxReplayStartZoom);
    state.run.zoomOutRequest = false;
    state.run.zoomInRequest = false;
    nextKey_ = 0;
    keysDeliveredFor_ = 0;
    return true;
}

void ReplayPlayback::finish(MatchState &state)
{
    // Without a running replay the saved values are stale, so a repeated finish must not write
    // them back.
    if (!current_)
        return;
    state.view.zoom = zoomBefore_;
    state.run.zoomOutRequest = zoomOutRequestBefore_;
    state.run.zoomInRequest = zoomInRequestBefore_;
    current_ = nullptr;
}

// True once for each tick, provided ticks are asked for in rising order from 1: after 5, a second
// 5 gives false and 6 gives true.
bool ReplayPlayback::keysDueFor(std::int64_t tick)
{
    if (!current_ || keysDeliveredFor_ >= tick)
        return false;
    keysDeliveredFor_ = tick;
    return true;
}

std::optional<MatchCommand> ReplayPlayback::nextCommand(std::int64_t tick)
{
    // The run may have closed under a box that a command opened.
    if (!current_)
        return std::nullopt;
    const std::vector<ReplayKey> &keys = current_->keys;
    // Hands out one command a call, so the caller repeats until nullopt. Codes without a command
    // are skipped, and keys of earlier ticks still come out.
    while (nextKey_ < keys.size() && keys[nextKey_].tick <= tick)
        if (const auto command = commandOfVirtualKey(keys[nextKey_++].code))
            return command;
    return std::nullopt;
}

bool ReplayPlayback::exhausted(std::int64_t ticksPlayed) const
{
    if (!current_)
        return true;
    // Keys left over hold the end back only until keys were asked for beyond the last tick: after
    // 100 of 100 ticks, keysDueFor(101) lifts the hold.
    const bool keysLeft = keysDeliveredFor_ <= ticksPlayed && nextKey_ < current_->keys.size();
    return ticksPlayed >= current_->match.ticks && !keysLeft;
}

} // namespace equilo
