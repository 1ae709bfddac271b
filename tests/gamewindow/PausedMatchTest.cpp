// SPDX-License-Identifier: GPL-3.0-or-later
// Pausing a match in the game window: Pause or P stops the tick and shows
// "Пауза" over the view, the same keys resume, and the paused time is not
// scored. With the debug keys (and in the headless runner) Pause is the
// debug victory instead.
#include "gamewindow/CommandCodes.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

namespace equilo::test {
namespace {

// Player at (100, 100), a red circle at (300, 150), an obstacle, a stone.
const char *kSmallLevel = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                          "0 100 100\n1 300 150\n0 4\n";

// The middle of the 622 x 273 view at (5, 100), where the caption's board lies.
constexpr int kViewMiddleX = 5 + 311;
constexpr int kViewMiddleY = 100 + 136;
constexpr Colour kCaptionBoard = rgb(10, 10, 50);

// A run with the game window's keys: Pause pauses.
struct PausingRun : WindowRun {
    PausingRun() { core.pauseKeysEnabled = true; }
};

TEST(PausedMatch, PauseStopsTheTickShowsTheCaptionAndPauseOrPResumes)
{
    for (const MatchCommand resumeKey : {MatchCommand::Pause, MatchCommand::DebugVictory}) {
        SCOPED_TRACE(int(resumeKey));
        PausingRun run;
        run.startOnLevel(kSmallLevel);
        run.ticks(2);
        const Surface beforePause = run.core.window;
        const Subject playerBefore = run.player();

        run.key(MatchCommand::Pause);
        EXPECT_TRUE(run.core.paused());
        EXPECT_FALSE(run.host.timerOn);
        EXPECT_TRUE(run.toolkit.boxes.empty());
        EXPECT_EQ(run.core.window.pixel(kViewMiddleX - 80, kViewMiddleY - 35), kCaptionBoard);
        EXPECT_EQ(beforePause.pixel(15, 110), run.core.window.pixel(15, 110))
            << "only the middle of the view is covered";
        const Surface paused = run.core.window;

        // Stray timer events and the game's keys change nothing while paused.
        run.key(MatchCommand::SteerRight);
        run.key(MatchCommand::Grenade);
        run.key(MatchCommand::ZoomIn);
        run.ticks(5);
        EXPECT_EQ(run.player().fixLeft, playerBefore.fixLeft);
        EXPECT_EQ(run.player().vx, playerBefore.vx);
        EXPECT_FALSE(run.core.state.grenade.grenadeRequest);
        EXPECT_FALSE(run.core.state.run.zoomInRequest);
        EXPECT_EQ(run.core.window, paused);

        run.key(resumeKey);
        EXPECT_FALSE(run.core.paused());
        EXPECT_TRUE(run.host.timerOn);
        EXPECT_EQ(run.core.window, beforePause) << "the view's copy covers the caption";
        run.tick();
        EXPECT_NE(run.player().fixLeft, playerBefore.fixLeft) << "the match goes on";
    }
}

TEST(PausedMatch, PausedTimeIsNotScored)
{
    PausingRun run;
    run.toolkit.clockMs = 10'000;
    run.startOnStillCatch();
    run.tick();
    run.key(MatchCommand::Pause);
    run.toolkit.clockMs += 90'000; // a minute and a half away from the game
    run.key(MatchCommand::Pause);
    run.tick();
    ASSERT_EQ(run.core.state.tally.result, MatchResult::Victory);
    run.toolkit.clockMs += 1'500;
    run.key(MatchCommand::Grenade);
    ASSERT_TRUE(run.closeIfAsked());
    // 1.7 s of play: one second. (622 + 273) / 2 x 32 x 1 / 1.
    EXPECT_EQ(run.core.state.tally.matchScore, 447 * 32);
}

TEST(PausedMatch, EscWhilePausedAsksAndNoKeepsThePause)
{
    PausingRun run;
    run.toolkit.clockMs = 1'000;
    run.startOnLevel(kSmallLevel);
    run.tick();
    run.key(MatchCommand::Pause);
    const Surface paused = run.core.window;
    run.toolkit.boxAnswers = {BoxAnswer::No};
    run.key(MatchCommand::Leave);
    ASSERT_EQ(run.toolkit.boxes.size(), 1u);
    EXPECT_EQ(run.toolkit.boxes[0].caption, "ОЧЕНЬ ВАЖНЫЙ Вопрос:");
    EXPECT_TRUE(run.core.paused());
    EXPECT_FALSE(run.host.timerOn);
    EXPECT_EQ(run.core.window, paused);

    run.toolkit.clockMs += 5'000;
    run.key(MatchCommand::Leave); // answered Yes
    ASSERT_TRUE(run.closeIfAsked());
    EXPECT_FALSE(run.core.paused());
    EXPECT_EQ(run.core.state.tally.result, MatchResult::None);
    EXPECT_EQ(run.core.state.run.playStartMs, 1'000 + 5'000) << "the paused span is taken out";
    // The next run starts unpaused.
    run.startOnLevel(kSmallLevel);
    EXPECT_FALSE(run.core.paused());
    run.tick();
    EXPECT_TRUE(run.core.state.run.motionStarted);
}

TEST(PausedMatch, WhatPauseAndPDoDependsOnTheKeysInForce)
{
    const struct {
        const char *description;
        bool pauseKeys;
        MatchCommand command;
        bool paused;
        bool debugVictory;
    } cases[] = {
        {"game: Pause pauses", true, MatchCommand::Pause, true, false},
        {"game: the debug victory", true, MatchCommand::DebugVictory, false, true},
        {"runner: the debug victory", false, MatchCommand::DebugVictory, false, true},
        {"runner: Pause does nothing", false, MatchCommand::Pause, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        WindowRun run;
        run.core.pauseKeysEnabled = c.pauseKeys;
        run.startOnLevel(kSmallLevel);
        run.tick();
        run.key(c.command);
        EXPECT_EQ(run.core.paused(), c.paused);
        EXPECT_EQ(run.core.state.tally.debugVictory, c.debugVictory);
        EXPECT_EQ(run.toolkit.boxes.size(), c.debugVictory ? 1u : 0u);
        run.tick();
        EXPECT_EQ(run.core.state.tally.matchOver, c.debugVictory);
    }
}

TEST(PausedMatch, TheEditorDoesNotPause)
{
    PausingRun run;
    run.startEditor();
    run.key(MatchCommand::Pause);
    run.key(MatchCommand::Pause);
    EXPECT_FALSE(run.core.paused());
    EXPECT_TRUE(run.toolkit.boxes.empty());
}

} // namespace
} // namespace equilo::test
