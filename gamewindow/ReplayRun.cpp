// SPDX-License-Identifier: GPL-3.0-or-later
// The run's side of its replay: the commands it notes for the recording
// (MatchRecorder), and a playback's (ReplayPlayback) delivered before each
// tick through the same path as the player's, with the window's controls
// of a playback.
#include "gamewindow/MatchSession.h"
#include "gamewindow/ReentryGuard.h"
#include "render/PauseCaption.h"

namespace equilo {

void MatchSession::recordCommand(MatchCommand command)
{
    // Keys before the level is there act only through the requests noted
    // when the run begins.
    if (levelReady_)
        recorder_.note(command, ticksPlayed_ + 1);
}

bool MatchSession::preparePlaybackTick()
{
    if (!playback_.active() || !levelReady_ || state.tally.matchOver || closeAsked_ || busy_.tick ||
        modal_.leaveQuestion || paused_)
        return false;
    const std::int64_t next = ticksPlayed_ + 1;
    if (playback_.keysDueFor(next)) {
        // No tick may run inside a box that a key opens (the debug victory's).
        const ReentryGuard delivering(busy_.tick);
        while (!closeAsked_) {
            const std::optional<MatchCommand> command = playback_.nextCommand(next);
            if (!command)
                break;
            matchCommand(*command);
        }
    }
    // A close from outside under a box that a key opened (the window system's)
    // may have ended the playback meanwhile.
    const Replay *replay = playback_.replay();
    return replay && !closeAsked_ && !state.tally.matchOver && next <= replay->match.ticks;
}

void MatchSession::setPlaybackPaused(bool paused)
{
    if (!playback_.active() || paused == paused_ || (paused && playbackOver()))
        return;
    windowTouched();
    if (paused) {
        pause();
    } else {
        resume();
    }
}

void MatchSession::stepPlayback()
{
    if (!playback_.active() || !paused_)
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

bool MatchSession::playbackOver() const
{
    if (!playback_.playedBack())
        return false;
    if (!playback_.active() || state.tally.matchOver || closeAsked_)
        return true;
    return playback_.exhausted(ticksPlayed_);
}

} // namespace equilo
