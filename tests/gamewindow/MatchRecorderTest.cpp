// SPDX-License-Identifier: GPL-3.0-or-later
// The recording of a match on its own: what it keeps of a run and where a
// replay's limits make it keep nothing.
#include "gamewindow/MatchRecorder.h"
#include "gamewindow/CommandCodes.h"

#include <gtest/gtest.h>

#include <functional>

namespace equilo {
namespace {

TEST(MatchRecorder, KeepsTheLevelTheCommandsAndWhatTheRunClaimed)
{
    MatchRecorder recorder;
    recorder.forget();
    recorder.begin(3);
    MatchState state;
    // The zoom in request is set before the zoom out one, yet the expected keys below start with
    // zoom out: the order comes from notePendingRequests(), not from the order in which the flags
    // were raised.
    state.run.zoomInRequest = true;
    state.run.zoomOutRequest = true;
    state.grenade.grenadeRequest = true;
    recorder.levelIsFile(86'400, "level bytes");
    recorder.notePendingRequests(state);
    recorder.note(MatchCommand::SteerLeft, 4);
    state.tally.result = MatchResult::Victory;
    state.tally.caughtCount = 2;
    state.tally.matchScore = 77;
    // The 9 comes back as the match's tick count. The -5 is the elapsed time, which must be kept
    // as 0.
    recorder.finish(state, 9, false, -5);
    EXPECT_FALSE(recorder.recording());
    ASSERT_TRUE(recorder.lastReplay());
    const Replay &r = *recorder.lastReplay();
    EXPECT_EQ(r.startZoom, 3);
    EXPECT_EQ(r.seed, 86'400);
    EXPECT_EQ(r.source, ReplayLevelSource::LevelFile);
    EXPECT_EQ(r.levelBytes, "level bytes");
    // Requests already pending when the recording starts are stored as keys of tick 1, ahead of
    // the steering key noted at tick 4.
    const std::vector<ReplayKey> keys = {{1, virtualKeyOf(MatchCommand::ZoomOut)},
                                         {1, virtualKeyOf(MatchCommand::ZoomIn)},
                                         {1, virtualKeyOf(MatchCommand::Grenade)},
                                         {4, virtualKeyOf(MatchCommand::SteerLeft)}};
    // A fatal check, because the loop indexes r.keys by the expected list's positions.
    ASSERT_EQ(r.keys.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(r.keys[i].tick, keys[i].tick) << i;
        EXPECT_EQ(r.keys[i].code, keys[i].code) << i;
    }
    EXPECT_EQ(r.match.result, MatchResult::Victory);
    EXPECT_EQ(r.match.caught, 2);
    EXPECT_EQ(r.match.score, 77);
    EXPECT_EQ(r.match.ticks, 9);
    EXPECT_EQ(r.match.elapsedMs, 0) << "a clock that went back gives no negative span";

    recorder.forget();
    EXPECT_FALSE(recorder.lastReplay()) << "a new run forgets the last replay";
}

TEST(MatchRecorder, KeepsNothingBeyondWhatAReplayHolds)
{
    const MatchState state;
    struct Case {
        const char *what;
        std::int32_t startZoom;
        std::int64_t ticks;
        std::function<void(MatchRecorder &)> play;
    };
    // The first case sits exactly on both the zoom and the tick limit, so it shows that the limits
    // themselves are still allowed. The refused cases each break one rule and keep the other
    // values in range.
    const Case cases[] = {
        {"within the limits", kMaxReplayStartZoom, kMaxReplayTicks, [](MatchRecorder &) {}},
        {"more ticks than a replay holds", 2, kMaxReplayTicks + 1, [](MatchRecorder &) {}},
        {"a start zoom of 0", 0, 1, [](MatchRecorder &) {}},
        {"a start zoom beyond the format", kMaxReplayStartZoom + 1, 1, [](MatchRecorder &) {}},
        {"a level too large to embed", 2, 1, [](MatchRecorder &r) { r.abandon(); }},
        {"more keys than a replay holds", 2, 1,
         [](MatchRecorder &r) {
             // The <= makes this loop note kMaxReplayKeys + 1 keys, one more than fits.
             for (std::size_t i = 0; i <= kMaxReplayKeys; ++i)
                 r.note(MatchCommand::Grenade, 1);
         }},
    };
    for (const Case &c : cases) {
        MatchRecorder recorder;
        recorder.begin(c.startZoom);
        recorder.levelIsRandomTown(1);
        c.play(recorder);
        recorder.note(MatchCommand::SteerUp, 1); // nothing after the recording was given up
        recorder.finish(state, c.ticks, false, 100);
        // The start zoom doubles as the expected answer: only the first case uses
        // kMaxReplayStartZoom, and only that one keeps a replay. A new case that should be refused
        // needs another zoom, or this comparison will expect a replay from it.
        EXPECT_EQ(recorder.lastReplay().has_value(), c.startZoom == kMaxReplayStartZoom) << c.what;
    }

    MatchRecorder never; // a run that began no recording (an editing run, a playback)
    never.note(MatchCommand::SteerUp, 1);
    never.finish(state, 1, false, 100);
    EXPECT_FALSE(never.lastReplay());
}

} // namespace
} // namespace equilo
