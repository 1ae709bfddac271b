// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow/MatchRecorder.h"

#include "gamewindow/CommandCodes.h"
#include "world/ReplayDate.h"
#include "world/RulesVersion.h"

#include <algorithm>

namespace equilo {

// Holds a recording in progress and the last finished replay as two separate optionals. begin
// opens the recording, the level calls and note fill it, and finish turns it into the last replay
// and drops it. While no recording is open, the level calls and note do nothing, so a run that is
// not recorded can make the same calls.
void MatchRecorder::forget()
{
    recording_.reset();
    lastReplay_.reset();
}

void MatchRecorder::begin(std::int32_t startZoom)
{
    recording_.emplace();
    recording_->rulesVersion = currentRulesText();
    recording_->startZoom = startZoom;
}

void MatchRecorder::levelIsRandomTown(std::int64_t seed)
{
    if (!recording_)
        return;
    recording_->seed = seed;
    recording_->date = replayDateText(seed);
    recording_->source = ReplayLevelSource::RandomTown;
}

void MatchRecorder::levelIsFile(std::int64_t seed, std::string bytes)
{
    if (!recording_)
        return;
    recording_->seed = seed;
    recording_->date = replayDateText(seed);
    recording_->source = ReplayLevelSource::LevelFile;
    // The replay carries the level's content itself, so playing it back needs no file.
    recording_->levelBytes = std::move(bytes);
}

void MatchRecorder::abandon() { recording_.reset(); }

void MatchRecorder::notePendingRequests(const MatchState &state)
{
    // The flags are read and left set, since the first tick still has to act on them.
    if (state.run.zoomOutRequest)
        note(MatchCommand::ZoomOut, 1);
    if (state.run.zoomInRequest)
        note(MatchCommand::ZoomIn, 1);
    if (state.grenade.grenadeRequest)
        note(MatchCommand::Grenade, 1);
}

void MatchRecorder::note(MatchCommand command, std::int64_t tick)
{
    if (!recording_)
        return;
    if (recording_->keys.size() >= kMaxReplayKeys) {
        // The whole recording goes, not just this command: a replay lacking a command would play
        // out differently. Later notes then return at the test above.
        recording_.reset(); // beyond what a replay may hold
        return;
    }
    recording_->keys.push_back({tick, virtualKeyOf(command)});
}

std::optional<Replay> MatchRecorder::closed(const MatchState &state, std::int64_t ticks,
                                            bool leftWithEsc, std::int64_t elapsedMs,
                                            std::int32_t score) const
{
    // Both upper limits are inclusive: exactly kMaxReplayTicks ticks can still be kept.
    if (!recording_ || ticks > kMaxReplayTicks || recording_->startZoom < 1 ||
        recording_->startZoom > kMaxReplayStartZoom)
        return std::nullopt;
    // The result is filled in on a copy, so more commands can be noted afterwards and finish can
    // close the same recording again.
    std::optional<Replay> recorded = recording_;
    recorded->match.result = state.tally.result;
    recorded->match.leftEarly = leftWithEsc;
    recorded->match.caught = state.tally.caughtCount;
    recorded->match.ticks = ticks;
    // A clock that went back (it only moves forward) would give a negative span.
    recorded->match.elapsedMs = std::max<std::int64_t>(elapsedMs, 0);
    recorded->match.score = score;
    return recorded;
}

void MatchRecorder::finish(const MatchState &state, std::int64_t ticks, bool leftWithEsc,
                           std::int64_t elapsedMs)
{
    // This must come before the reset, because closed reads the recording. When closed refuses,
    // the last replay becomes empty.
    lastReplay_ = closed(state, ticks, leftWithEsc, elapsedMs, state.tally.matchScore);
    recording_.reset();
}

} // namespace equilo
