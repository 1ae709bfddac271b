// SPDX-License-Identifier: GPL-3.0-or-later
// The run's replay: recording a match as it is played, and playing a
// recorded one back through the same path as the player's commands.
#include "gamewindow/CommandCodes.h"
#include "gamewindow/GameWindowCore.h"
#include "gamewindow/ReentryGuard.h"
#include "render/PauseCaption.h"
#include "world/Version.h"

#include <algorithm>

namespace equilo {

void GameWindowCore::beginRecording()
{
    recording_.emplace();
    recording_->rulesVersion = std::string(programVersion);
    recording_->startZoom = state.view.zoom;
}

void GameWindowCore::recordPendingRequests()
{
    // Requests made before the level was there (or left over from the run
    // before) act at the first tick, exactly as keys delivered just before it.
    if (state.run.zoomOutRequest)
        recordCommand(MatchCommand::ZoomOut);
    if (state.run.zoomInRequest)
        recordCommand(MatchCommand::ZoomIn);
    if (state.grenade.grenadeRequest)
        recordCommand(MatchCommand::Grenade);
}

void GameWindowCore::recordCommand(MatchCommand command)
{
    // Keys before the level is there act only through the requests that
    // recordPendingRequests notes at the first paint.
    if (!recording_ || !levelReady_)
        return;
    if (recording_->keys.size() >= kMaxReplayKeys) {
        recording_.reset(); // beyond what a replay may hold
        return;
    }
    recording_->keys.push_back({ticksPlayed_ + 1, virtualKeyOf(command)});
}

void GameWindowCore::endRecording(std::int64_t elapsedMs)
{
    std::optional<Replay> recorded;
    recorded.swap(recording_);
    if (!recorded || !runHadLevel_ || ticksPlayed_ > kMaxReplayTicks || recorded->startZoom < 1 ||
        recorded->startZoom > kMaxReplayStartZoom)
        return;
    recorded->match.result = state.tally.result;
    recorded->match.leftEarly = leftWithEsc_;
    recorded->match.caught = state.tally.caughtCount;
    recorded->match.ticks = ticksPlayed_;
    // A clock that went back (it only moves forward) would give a negative span.
    recorded->match.elapsedMs = std::max<std::int64_t>(elapsedMs, 0);
    recorded->match.score = state.tally.matchScore;
    lastReplay_ = std::move(recorded);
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
    return !closeAsked_ && !state.tally.matchOver && next <= playback_->match.ticks;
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
    return ticksPlayed_ >= playback_->match.ticks && !keysLeft;
}

} // namespace equilo
