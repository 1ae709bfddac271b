// SPDX-License-Identifier: GPL-3.0-or-later
// The run's replay: recording a match as it is played, and playing a
// recorded one back through the same path as the player's commands.
#include "gamewindow/CommandCodes.h"
#include "gamewindow/GameWindowCore.h"
#include "gamewindow/ReentryGuard.h"
#include "render/PauseCaption.h"

#include <algorithm>

namespace equilo {

void GameWindowCore::recordCommand(MatchCommand command)
{
    // Keys before the level is there act only through the requests noted
    // when the run begins.
    if (levelReady_)
        recorder_.note(command, ticksPlayed_ + 1);
}

bool GameWindowCore::preparePlaybackTick()
{
    if (!playback_ || !levelReady_ || state.tally.matchOver || closeAsked_ || busy_.tick ||
        modal_.leaveQuestion || paused_)
        return false;
    const std::int64_t next = ticksPlayed_ + 1;
    if (playbackKeysDeliveredFor_ < next) {
        playbackKeysDeliveredFor_ = next;
        // No tick may run inside a box that a key opens (the debug victory's).
        const ReentryGuard delivering(busy_.tick);
        const std::vector<ReplayKey> &keys = playback_->keys;
        while (playbackNextKey_ < keys.size() && keys[playbackNextKey_].tick <= next && !closeAsked_)
            if (const auto command = commandOfVirtualKey(keys[playbackNextKey_++].code))
                matchCommand(*command);
    }
    return !closeAsked_ && !state.tally.matchOver && next <= playback_->ticks;
}

void GameWindowCore::setPlaybackPaused(bool paused)
{
    if (!playback_ || paused == paused_ || (paused && playbackOver()))
        return;
    windowTouched();
    if (paused) {
        pause();
    } else {
        resume();
    }
}

void GameWindowCore::stepPlayback()
{
    if (!playback_ || !paused_)
        return;
    paused_ = false;
    tick();
    if (state.tally.matchOver || closeAsked_)
        return;
    // Still paused: the timer stays off and the caption comes back over the new view.
    paused_ = true;
    setTimerEnabled(false);
    windowTouched();
    drawPauseCaption(state, window);
}

bool GameWindowCore::playbackOver() const
{
    if (!playbackRun_)
        return false;
    if (!playback_ || state.tally.matchOver || closeAsked_)
        return true;
    // Keys after the last tick (before a close that was no Esc) still go in.
    const bool keysLeft = playbackKeysDeliveredFor_ <= ticksPlayed_ &&
                          playbackNextKey_ < playback_->keys.size();
    return ticksPlayed_ >= playback_->ticks && !keysLeft;
}

} // namespace equilo
