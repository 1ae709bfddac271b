// SPDX-License-Identifier: GPL-3.0-or-later
// A playback on its own: the replay it takes at a run's start, the
// commands it hands out by tick, and a run closed under a box of its own.
#include "gamewindow/ReplayPlayback.h"
#include "gamewindow/CommandCodes.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

namespace equilo::test {
namespace {

TEST(ReplayPlayback, TakesTheNextReplayAndGivesThePlayersZoomBack)
{
    Replay replay;
    replay.startZoom = 0; // made in memory: no zoom of 0 is played
    ReplayPlayback playback;
    MatchState state;
    state.view.zoom = 5;
    state.run.zoomInRequest = true;
    state.run.editorMode = true;
    state.run.loadFromFile = true;
    EXPECT_FALSE(playback.start(state)) << "nothing set: a normal run";
    EXPECT_FALSE(playback.playedBack());

    playback.setNext(&replay);
    ASSERT_TRUE(playback.start(state));
    EXPECT_EQ(playback.replay(), &replay);
    EXPECT_EQ(state.view.zoom, 1);
    EXPECT_FALSE(state.run.zoomInRequest);
    EXPECT_FALSE(state.run.editorMode);
    EXPECT_FALSE(state.run.loadFromFile);
    playback.finish(state);
    EXPECT_FALSE(playback.active());
    EXPECT_TRUE(playback.playedBack()) << "the last run was one";
    EXPECT_EQ(state.view.zoom, 5);
    EXPECT_TRUE(state.run.zoomInRequest);
}

TEST(ReplayPlayback, HandsOutEachTicksCommandsOnceAndSkipsUnknownCodes)
{
    Replay replay;
    replay.match.ticks = 2;
    replay.keys = {{1, virtualKeyOf(MatchCommand::SteerLeft)},
                   {1, 999},
                   {1, virtualKeyOf(MatchCommand::Grenade)},
                   {3, virtualKeyOf(MatchCommand::SteerUp)}};
    ReplayPlayback playback;
    MatchState state;
    playback.setNext(&replay);
    ASSERT_TRUE(playback.start(state));

    ASSERT_TRUE(playback.keysDueFor(1));
    EXPECT_EQ(playback.nextCommand(1), MatchCommand::SteerLeft);
    EXPECT_EQ(playback.nextCommand(1), MatchCommand::Grenade);
    EXPECT_EQ(playback.nextCommand(1), std::nullopt);
    EXPECT_FALSE(playback.keysDueFor(1)) << "once a tick";
    EXPECT_FALSE(playback.exhausted(1));
    ASSERT_TRUE(playback.keysDueFor(2));
    EXPECT_EQ(playback.nextCommand(2), std::nullopt);
    EXPECT_FALSE(playback.exhausted(2)) << "a key after the last tick still goes in";
    ASSERT_TRUE(playback.keysDueFor(3));
    EXPECT_EQ(playback.nextCommand(3), MatchCommand::SteerUp);
    EXPECT_TRUE(playback.exhausted(2));
    playback.finish(state);
    EXPECT_EQ(playback.nextCommand(3), std::nullopt) << "nothing after the close";
}

TEST(ReplayPlayback, ARunClosedUnderTheDebugVictorysBoxStaysDefined)
{
    // A close from outside (the window system's) while the replay's debug
    // victory shows its box: the playback ends inside its own tick.
    Replay replay;
    replay.source = ReplayLevelSource::RandomTown;
    replay.seed = 3;
    replay.startZoom = 2;
    replay.match.ticks = 5;
    replay.keys = {{1, virtualKeyOf(MatchCommand::DebugVictory)},
                   {1, virtualKeyOf(MatchCommand::SteerLeft)}};
    WindowRun run;
    run.core.setPlayback(&replay);
    run.showAndBegin();
    ASSERT_TRUE(run.core.levelReady());
    run.toolkit.onBox = [&](const MessageBoxRequest &) { run.core.finishRun(); };
    run.tick();
    EXPECT_EQ(run.toolkit.boxes.size(), 1u);
    EXPECT_EQ(run.core.ticksPlayed(), 0) << "no tick after the close";
    EXPECT_TRUE(run.core.playbackOver());
    EXPECT_FALSE(run.core.preparePlaybackTick());
}

} // namespace
} // namespace equilo::test
