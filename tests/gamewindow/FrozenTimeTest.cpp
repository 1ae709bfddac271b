// SPDX-License-Identifier: GPL-3.0-or-later
// Frozen time in the game window: while the leave question, the debug
// victory's box, a window over the run (the key help) or the pause holds the
// match, the timer is off and the clock's span is no play, neither for the
// score nor for the replay's elapsed time.
#include "gamewindow/FrozenTime.h"
#include "gamewindow/CommandCodes.h"
#include "gamewindow/ReplayCheck.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace equilo::test {
namespace {

// (622 + 273) / 2 x 32 points for the one red circle of the still catch.
constexpr std::int32_t kPoints = 447 * 32;

// What holds the match for 20 s (or 10 + 5 + 5 s, for the nested ones) on the
// toolkit's clock, between the first tick and the catch.
struct Freeze {
    const char *name;
    std::function<void(WindowRun &)> hold;
};

// Opens the box that key brings and keeps it open for ms on the clock; the
// timer is off while it is open.
void boxHeldOpen(WindowRun &run, MatchCommand key, std::int64_t ms, BoxAnswer answer = BoxAnswer::No)
{
    run.toolkit.boxAnswers = {answer};
    bool timerUnderBox = true;
    run.toolkit.onBox = [&](const MessageBoxRequest &) {
        timerUnderBox = run.host.timerOn;
        run.toolkit.clockMs += ms;
    };
    run.key(key);
    run.toolkit.onBox = nullptr;
    ASSERT_FALSE(run.toolkit.boxes.empty());
    EXPECT_FALSE(timerUnderBox) << run.toolkit.boxes.back().caption;
}

void pauseFor(WindowRun &run, std::int64_t ms)
{
    run.key(MatchCommand::Pause);
    ASSERT_TRUE(run.core.paused());
    run.toolkit.clockMs += ms;
    run.key(MatchCommand::Pause);
}

const Freeze kFreezes[] = {
    {"the leave question answered No",
     [](WindowRun &run) { boxHeldOpen(run, MatchCommand::Leave, 20'000); }},
    {"the debug victory's box",
     [](WindowRun &run) { boxHeldOpen(run, MatchCommand::DebugVictory, 20'000); }},
    {"a window over the run, as the key help",
     [](WindowRun &run) {
         const FrozenTime frozen(run.core);
         EXPECT_FALSE(run.host.timerOn);
         run.toolkit.clockMs += 20'000;
     }},
    {"the pause", [](WindowRun &run) { pauseFor(run, 20'000); }},
    {"the leave question inside the pause",
     [](WindowRun &run) {
         run.key(MatchCommand::Pause);
         run.toolkit.clockMs += 5'000;
         boxHeldOpen(run, MatchCommand::Leave, 10'000);
         EXPECT_TRUE(run.core.paused()) << "No keeps the pause";
         EXPECT_FALSE(run.host.timerOn);
         run.toolkit.clockMs += 5'000;
         run.key(MatchCommand::Pause);
     }},
    {"the leave question over a window",
     [](WindowRun &run) {
         const FrozenTime frozen(run.core);
         run.toolkit.clockMs += 5'000;
         boxHeldOpen(run, MatchCommand::Leave, 10'000);
         EXPECT_FALSE(run.host.timerOn) << "the window still holds the match";
         run.toolkit.clockMs += 5'000;
     }},
};

TEST(FrozenTime, NoBoxWindowOrPauseCountsInTheScoreOrTheReplaysTime)
{
    for (const Freeze &freeze : kFreezes) {
        SCOPED_TRACE(freeze.name);
        WindowRun run;
        run.core.pauseKeysEnabled = true; // P pauses, Pause stays the debug victory
        run.toolkit.clockMs = 10'000;
        run.startOnStillCatch();
        run.tick();                   // 10.1 s: the subjects appear
        run.toolkit.clockMs += 3'000; // three seconds of play
        freeze.hold(run);
        EXPECT_TRUE(run.host.timerOn) << "the match goes on";
        run.tick(); // the catch, and the victory
        ASSERT_EQ(run.core.state.tally.result, MatchResult::Victory);
        EXPECT_FALSE(run.core.state.tally.debugVictory) << "every red circle was caught";
        run.key(MatchCommand::Grenade);
        ASSERT_TRUE(run.closeIfAsked());

        // 3.2 s of play, whatever held the match meanwhile.
        EXPECT_EQ(run.core.state.tally.matchScore, kPoints / 3);
        const std::optional<Replay> replay = run.core.lastReplay();
        ASSERT_TRUE(replay);
        EXPECT_EQ(replay->match.elapsedMs, 3'200);
        EXPECT_EQ(replay->match.score, kPoints / 3);
        const ReplayVerdict verdict = checkReplay(*replay);
        EXPECT_TRUE(verdict.holds) << verdict.mismatch;
    }
}

TEST(FrozenTime, AMatchLeftThroughTheQuestionCountsUpToTheQuestion)
{
    WindowRun run;
    run.toolkit.clockMs = 10'000;
    run.startOnStillCatch();
    run.toolkit.clockMs += 4'000;
    boxHeldOpen(run, MatchCommand::Leave, 30'000, BoxAnswer::Yes);
    ASSERT_TRUE(run.closeIfAsked());
    EXPECT_EQ(run.core.state.tally.result, MatchResult::None);
    ASSERT_TRUE(run.core.lastReplay());
    EXPECT_TRUE(run.core.lastReplay()->match.leftEarly);
    EXPECT_EQ(run.core.lastReplay()->match.elapsedMs, 4'000);
}

TEST(FrozenTime, TimeHeldOnTheEndScreenOrAfterTheCloseTakesNothingOff)
{
    // The end screen: the play ended at the catch.
    {
        WindowRun run;
        run.toolkit.clockMs = 10'000;
        run.startOnStillCatch();
        run.tick();
        run.toolkit.clockMs += 3'000;
        run.tick();
        ASSERT_TRUE(run.core.state.tally.matchOver);
        {
            const FrozenTime frozen(run.core);
            run.toolkit.clockMs += 20'000;
        }
        run.toolkit.clockMs += 1'000;
        run.key(MatchCommand::Grenade);
        ASSERT_TRUE(run.closeIfAsked());
        EXPECT_EQ(run.core.lastReplay()->match.elapsedMs, 3'200);
        EXPECT_EQ(run.core.state.tally.matchScore, kPoints / 3);
    }
    // A window still open when the run closes: its time so far is no play,
    // and it holds nothing of the next run once it is gone.
    {
        WindowRun run;
        run.toolkit.clockMs = 10'000;
        run.startOnStillCatch();
        run.toolkit.clockMs += 2'000;
        {
            const FrozenTime frozen(run.core);
            run.toolkit.clockMs += 20'000;
            run.core.finishRun();
            EXPECT_EQ(run.core.lastReplay()->match.elapsedMs, 2'000);
            run.toolkit.clockMs += 7'000;
        }
        EXPECT_FALSE(run.host.timerOn) << "a closed run's timer stays off";
        run.toolkit.clockMs = 100'000;
        run.startOnStillCatch();
        EXPECT_TRUE(run.host.timerOn);
        run.tick();
        run.toolkit.clockMs += 3'000;
        run.tick();
        run.key(MatchCommand::Grenade);
        ASSERT_TRUE(run.closeIfAsked());
        EXPECT_EQ(run.core.lastReplay()->match.elapsedMs, 3'200);
    }
}

TEST(FrozenTime, AFreezeBeforeTheFirstPaintHoldsTheTimerUntilItEnds)
{
    WindowRun run;
    run.toolkit.clockMs = 10'000;
    run.core.state.run.editorMode = false;
    run.core.state.run.loadFromFile = true;
    run.core.state.run.levelPath = writeTempFile("0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                                 "0 100 100\n1 125 110\n0 4\n");
    run.core.startRun();
    {
        // A window opened before the queued start, which runs under it.
        const FrozenTime frozen(run.core);
        run.toolkit.clockMs += 5'000;
        run.core.beginRun();
        ASSERT_TRUE(run.core.levelReady());
        EXPECT_FALSE(run.host.timerOn);
        run.toolkit.clockMs += 5'000;
    }
    EXPECT_TRUE(run.host.timerOn);
    run.player().vx = run.player().vy = 0;
    run.subject(1).vx = run.subject(1).vy = 0;
    run.tick();
    run.toolkit.clockMs += 1'000;
    run.tick();
    run.key(MatchCommand::Grenade);
    ASSERT_TRUE(run.closeIfAsked());
    // Nothing before the start, nothing under the window after it.
    EXPECT_EQ(run.core.lastReplay()->match.elapsedMs, 1'200);
}

} // namespace
} // namespace equilo::test
