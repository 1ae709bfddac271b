// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the game window: its start, the first tick, zoom and
// paging, the exit question, the debug victory, the end and the close.
#include "gamewindow/CommandCodes.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace equilo::test {
namespace {

using Cues = std::vector<std::string>;

// Player at (100, 100), a red circle at (300, 150), an obstacle, a stone.
const char *kSmallLevel = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                          "0 100 100\n1 300 150\n0 4\n";

// The window is laid out around the level's 622 x 273 field: the view spans 5 to 627 across and
// 100 to 373 down, which leaves 5 pixels on each side, 100 above and 80 below in a window of 632 x
// 453. The start reads the toolkit's clock, so the odd value 5000 must come back as the start of
// play.
TEST(GameWindowRun, BeginRunLaysOutTheViewAndStartsTheTimer)
{
    WindowRun run;
    run.toolkit.clockMs = 5000;
    run.startOnLevel(kSmallLevel);
    const MatchState &s = run.core.state;
    EXPECT_TRUE(s.run.runStarted);
    EXPECT_TRUE(run.core.levelReady());
    EXPECT_EQ(s.view.screenWidth, 632);
    EXPECT_EQ(s.view.screenHeight, 453);
    EXPECT_EQ(s.view.viewLeft, 5);
    EXPECT_EQ(s.view.viewTop, 100);
    EXPECT_EQ(s.view.viewRight, 627);
    EXPECT_EQ(s.view.viewBottom, 373);
    EXPECT_EQ(s.tally.redCircleTotal, 1);
    EXPECT_EQ(s.run.playStartMs, 5000);
    EXPECT_TRUE(run.host.timerOn);
    EXPECT_TRUE(run.toolkit.boxes.empty());
}

TEST(GameWindowRun, OnlyBeginRunStartsTheRunAndOnlyOnce)
{
    // Paints before the start (an expose right after the show) draw nothing
    // and obtain no level: the refusal's boxes come from beginRun alone.
    WindowRun run;
    // A missing file makes the start observable: the refusal brings one box and one close request,
    // so both counts stay at 0 for as long as nothing has really begun the run.
    run.core.requestRun(RunRequest::playFile(::testing::TempDir() + "no-such-level.eqv"));
    run.core.startRun();
    // The marker colour is a probe. A paint that drew a frame before the start would replace it at
    // (2, 2).
    run.core.window.fillRect(0, 0, 632, 453, rgb(1, 2, 3));
    run.core.paint();
    run.core.paint();
    EXPECT_FALSE(run.core.runStarted());
    EXPECT_TRUE(run.toolkit.boxes.empty());
    EXPECT_EQ(run.host.closeRequests, 0);
    EXPECT_EQ(run.core.window.pixel(2, 2), rgb(1, 2, 3)) << "no frame before the start";
    run.core.beginRun();
    EXPECT_TRUE(run.core.runStarted());
    EXPECT_EQ(run.toolkit.boxes.size(), 1u);
    EXPECT_EQ(run.host.closeRequests, 1);
    run.closeIfAsked();

    WindowRun twice;
    twice.toolkit.clockMs = 1000;
    twice.startOnLevel(kSmallLevel);
    // Three ticks move the clock from 1000 to 1300 and the player away from his start. A second
    // beginRun that really restarted would therefore show in the start time, the position and the
    // tick count.
    twice.ticks(3);
    const Subject player = twice.player();
    twice.core.beginRun();
    twice.core.paint();
    EXPECT_EQ(twice.core.state.run.playStartMs, 1000) << "a second start restarts nothing";
    EXPECT_EQ(twice.player().fixLeft, player.fixLeft);
    EXPECT_EQ(twice.core.ticksPlayed(), 3);
    EXPECT_TRUE(twice.host.timerOn);
}

// Positions are fixed point with 1024 units to the pixel, and one unit of velocity moves a subject
// 100 units per tick. With vx = -10 the second tick takes 1000 units off 102400, which leaves
// 101400, or pixel 99. The first tick leaves the position alone, because it is the one that makes
// the subjects appear.
TEST(GameWindowRun, OnTheFirstTickSubjectsAppearWithoutMoving)
{
    WindowRun run;
    run.startOnLevel(kSmallLevel);
    // Seed 0: the player's velocity is (-10, -4).
    ASSERT_EQ(run.player().vx, -10);
    ASSERT_EQ(run.player().vy, -4);
    // A full copy of the window is kept, since the tick draws into the same surface and there
    // would be nothing left to compare with.
    const Surface viewBefore = run.core.window;
    run.tick();
    EXPECT_EQ(run.player().fixLeft, 100 * 1024);
    EXPECT_EQ(run.player().fixTop, 100 * 1024);
    EXPECT_TRUE(run.core.state.run.motionStarted);
    EXPECT_TRUE(run.core.targets.saveUnderOf(0).saved) << "drawn in this tick";
    EXPECT_NE(run.core.window, viewBefore) << "the view was copied to the window";
    run.tick();
    EXPECT_EQ(run.player().fixLeft, 100 * 1024 - 1000);
    EXPECT_EQ(run.player().fixTop, 100 * 1024 - 400);
    // The snapshot holds the place before the move: still pixel 100, although the position itself
    // has already reached pixel 99.
    EXPECT_EQ(run.player().seenLeft, 100) << "snapshot of the second tick's ordinary move";
}

// A smaller number is a closer view, so ZoomIn lowers the zoom and ZoomOut raises it. The keys
// just set request flags; the tick applies them and clears them. From 2, one ZoomIn gives 1, a
// second one is stopped at 1, and five ZoomOuts with a tick after each give 6.
TEST(GameWindowRun, ZoomStaysAtLeastOneAndHasNoUpperLimit)
{
    WindowRun run;
    run.startOnLevel(kSmallLevel);
    ASSERT_EQ(run.core.state.view.zoom, 2);
    run.key(MatchCommand::ZoomIn);
    EXPECT_EQ(run.core.state.view.zoom, 2) << "applied by the next tick";
    run.tick();
    EXPECT_EQ(run.core.state.view.zoom, 1);
    run.key(MatchCommand::ZoomIn);
    run.tick();
    EXPECT_EQ(run.core.state.view.zoom, 1);
    for (int i = 0; i < 5; ++i) {
        run.key(MatchCommand::ZoomOut);
        run.tick();
    }
    EXPECT_EQ(run.core.state.view.zoom, 6);
    // Both keys before one tick: raised, then lowered.
    run.key(MatchCommand::ZoomIn);
    run.key(MatchCommand::ZoomOut);
    // With both flags set, a single tick takes both steps, 6 to 7 and back to 6, and must leave
    // neither flag behind for the next tick.
    run.tick();
    EXPECT_EQ(run.core.state.view.zoom, 6);
    EXPECT_FALSE(run.core.state.run.zoomInRequest);
    EXPECT_FALSE(run.core.state.run.zoomOutRequest);
}

// From zoom 2, the two presses before the first tick count as one step to 3, and the press before
// the second tick gives 4. The close must not reset the zoom, as the next start takes it over.
TEST(GameWindowRun, TheZoomOfOneRunCarriesOverToTheNext)
{
    WindowRun run;
    run.startOnLevel(kSmallLevel);
    run.key(MatchCommand::ZoomOut);
    run.key(MatchCommand::ZoomOut); // a flag, not a count: one step per tick
    run.tick();
    run.key(MatchCommand::ZoomOut);
    run.tick();
    run.key(MatchCommand::Leave);
    ASSERT_TRUE(run.closeIfAsked());
    run.startOnLevel(kSmallLevel);
    EXPECT_EQ(run.core.state.view.zoom, 4);
}

TEST(GameWindowRun, ThePageFollowsThePlayerOneStepPerTick)
{
    WindowRun run;
    // Player just left of the view's right edge, heading right.
    run.startOnLevel("0 0 2\n0 0 2000 2000\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                     "0 590 100\n1 1500 1500\n0 4\n");
    // Velocity 100 moves the player 10000 units, about 9.77 pixels, per tick. The velocities are
    // set by hand so that the seed has no say in when he reaches the edge, and the far red circle
    // stands still so that it cannot end the match.
    run.player().vx = 100;
    run.player().vy = 0;
    run.subject(1).vx = run.subject(1).vy = 0;
    run.ticks(1);
    EXPECT_EQ(run.core.state.view.pageX, 0);
    EXPECT_EQ(run.core.state.view.playerViewX, 606);
    run.tick(); // 590 + 9.77 -> 599: centre 615 < 622
    EXPECT_EQ(run.core.state.view.pageX, 0);
    run.tick(); // 609: centre 625 >= 622
    EXPECT_EQ(run.core.state.view.pageX, 400);
    // The view position was worked out before the page turned, so it still reads 609 + 16 = 625 on
    // the old page. The next tick is the first to subtract the 400: 619 + 16 - 400 = 235.
    EXPECT_EQ(run.core.state.view.playerViewX, 625);
    run.tick();
    EXPECT_EQ(run.core.state.view.pageX, 400);
    EXPECT_EQ(run.core.state.view.playerViewX, 619 + 16 - 400);
}

// The question is answered from inside the box hook, which runs while the box is open. The hook
// calls the core's tick itself, so what is tested is the core's own guard: even a tick that
// arrives despite the question must not move the player.
TEST(GameWindowRun, EscAnsweredNoGoesOnAndTicksDuringTheQuestionAreLost)
{
    WindowRun run;
    run.startOnLevel(kSmallLevel);
    run.tick();
    int ticksDuringBox = 0;
    run.toolkit.boxAnswers = {BoxAnswer::No};
    run.toolkit.onBox = [&](const MessageBoxRequest &) {
        EXPECT_TRUE(run.core.modal().leaveQuestion);
        const std::int32_t before = run.player().fixLeft;
        run.core.tick(); // the timer keeps firing under the box
        ++ticksDuringBox;
        EXPECT_EQ(run.player().fixLeft, before);
    };
    run.key(MatchCommand::Leave);
    ASSERT_EQ(run.toolkit.boxes.size(), 1u);
    EXPECT_EQ(run.toolkit.boxes[0].text, "Вы и правда хотите выйти из игры?");
    EXPECT_EQ(run.toolkit.boxes[0].caption, "ОЧЕНЬ ВАЖНЫЙ Вопрос:");
    EXPECT_EQ(run.toolkit.boxes[0].icon, BoxIcon::Question);
    EXPECT_EQ(run.toolkit.boxes[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(ticksDuringBox, 1);
    EXPECT_FALSE(run.core.modal().leaveQuestion);
    EXPECT_EQ(run.host.closeRequests, 0);
    // The move after the box shows that the guard was lifted again, and that the tick swallowed
    // under the question did not stop the match for good.
    const std::int32_t before = run.player().fixLeft;
    run.tick();
    EXPECT_NE(run.player().fixLeft, before);
}

// Leaving has two steps. The key, once the question is answered Yes, just asks the host to close;
// closeIfAsked then carries out the close, which clears the run's flags and the level. The tally
// outlives it, so the result and score are still readable, here None and 0 because nothing was
// caught.
TEST(GameWindowRun, EscAnsweredYesClosesWithNoResult)
{
    WindowRun run;
    run.toolkit.clockMs = 1000;
    run.startOnLevel(kSmallLevel);
    run.ticks(3);
    run.key(MatchCommand::Leave);
    EXPECT_EQ(run.host.closeRequests, 1);
    ASSERT_TRUE(run.closeIfAsked());
    const MatchState &s = run.core.state;
    EXPECT_EQ(s.tally.result, MatchResult::None);
    EXPECT_FALSE(s.run.runStarted);
    EXPECT_FALSE(s.run.editorMode);
    EXPECT_FALSE(s.run.loadFromFile);
    EXPECT_TRUE(s.level.subjectStorage.empty());
    EXPECT_FALSE(run.host.timerOn);
    EXPECT_EQ(s.tally.matchScore, 0);
}

// What a caller reads after the close, for each way a run can end.
TEST(GameWindowRun, TheRunsResultIsWhatItsCallerReads)
{
    WindowRun won;
    won.toolkit.clockMs = 1000;
    won.startOnLevel("0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n0 100 100\n1 125 110\n0 4\n");
    // The red circle at (125, 110) overlaps the player at (100, 100), so three ticks are enough to
    // reach the victory without any steering.
    won.ticks(3);
    ASSERT_TRUE(won.core.state.tally.matchOver);
    won.key(MatchCommand::CloseEndScreen);
    ASSERT_TRUE(won.closeIfAsked());
    const RunResult victory = won.core.runResult();
    EXPECT_EQ(victory.match.result, MatchResult::Victory);
    EXPECT_EQ(victory.match.caught, 1);
    EXPECT_EQ(victory.match.score, won.core.state.tally.matchScore);
    EXPECT_GT(victory.match.score, 0);
    EXPECT_FALSE(victory.match.debugVictory || victory.match.nothingToCatch || victory.match.leftEarly ||
                 victory.levelRefused);
    ASSERT_TRUE(victory.replay);
    EXPECT_EQ(victory.replay->match.result, MatchResult::Victory);
    EXPECT_EQ(victory.replay->match.caught, 1);

    WindowRun left;
    left.startOnLevel(kSmallLevel);
    left.tick();
    left.key(MatchCommand::Leave);
    ASSERT_TRUE(left.closeIfAsked());
    EXPECT_TRUE(left.core.runResult().match.leftEarly);
    EXPECT_EQ(left.core.runResult().match.result, MatchResult::None);

    WindowRun refused;
    refused.core.requestRun(RunRequest::playFile(::testing::TempDir() + "no-such-level.eqv"));
    // A refused level still yields a result, with levelRefused set, but no replay, since no match
    // was played. Callers must test the optional replay before they use it.
    refused.showAndBegin();
    refused.closeIfAsked();
    EXPECT_TRUE(refused.core.runResult().levelRefused);
    EXPECT_FALSE(refused.core.runResult().replay);

    WindowRun empty;
    // This level holds the player and no red circle. Its one tick already ends the match, and
    // nothingToCatch tells this victory from an earned one. The result is read here before the
    // close.
    empty.startOnLevel("0 0 2\n0 0 622 273\n0 0\n1 1 1 1\n0 400 200\n0 0 0\n0 100 100\n0 4\n");
    empty.tick();
    EXPECT_TRUE(empty.core.runResult().match.nothingToCatch);
}

TEST(GameWindowRun, PauseEndsTheMatchAsAVictoryThatIsMarkedAsDebug)
{
    WindowRun run;
    run.startOnLevel(kSmallLevel);
    run.tick();
    std::vector<bool> timerDuringBox;
    // The hook records the timer's state at each box, so comparing with a vector of one false
    // proves two things at once: one box was shown, and the timer was off under it.
    run.toolkit.onBox = [&](const MessageBoxRequest &) { timerDuringBox.push_back(run.host.timerOn); };
    run.key(MatchCommand::DebugVictory);
    ASSERT_EQ(run.toolkit.boxes.size(), 1u);
    EXPECT_EQ(run.toolkit.boxes[0].text, "Имей в виду, что такая «победа» не считается!");
    EXPECT_EQ(run.toolkit.boxes[0].caption, "УРА! Debug-победа...");
    EXPECT_EQ(run.toolkit.boxes[0].icon, BoxIcon::Warning);
    EXPECT_EQ(timerDuringBox, std::vector<bool>{false});
    EXPECT_TRUE(run.host.timerOn);
    // The key does not end the match itself. It drops the number of red circles to 0, the same
    // state as a level without red circles, and the end test of the next tick then finds a
    // victory.
    EXPECT_EQ(run.core.state.tally.redCircleTotal, 0);
    EXPECT_TRUE(run.core.state.tally.debugVictory);
    EXPECT_FALSE(run.core.state.tally.matchOver) << "the next tick ends it";
    run.tick();
    EXPECT_TRUE(run.core.state.tally.matchOver);
    EXPECT_EQ(run.core.state.tally.result, MatchResult::Victory);
    EXPECT_EQ(run.toolkit.cues, (Cues{"victory"}));
    // A new showing clears the mark.
    run.key(MatchCommand::CloseEndScreen);
    ASSERT_TRUE(run.closeIfAsked());
    EXPECT_TRUE(run.core.state.tally.debugVictory) << "readable after the close";
    run.startOnLevel(kSmallLevel);
    EXPECT_FALSE(run.core.state.tally.debugVictory);
}

// The mark is set when the key is pressed, but the tick that follows decides whether it stays.
// That tick can bring a defeat or a real catch of its own, and either one takes the mark away
// again. Each case therefore presses the key before the deciding tick and reads the mark after it.
TEST(GameWindowRun, TheDebugMarkStaysOnlyOnAVictoryTheKeyBroughtAbout)
{
    // Player at (100, 100); a red circle touching him at (120, 110), caught
    // on the second tick; or one far away at (500, 20).
    const char *touching = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                           "0 100 100\n1 120 110\n0 4\n";
    const struct {
        const char *description;
        const char *level;
        bool chargeOnThePlayer; // a charge laid where he stands is set off with the Pause
        MatchResult result;
        bool marked;
    } cases[] = {
        {"Pause alone wins a match that does not count", kSmallLevel, false, MatchResult::Victory, true},
        {"a charge set off on the player in the same tick is a defeat", kSmallLevel, true,
         MatchResult::Defeat, false},
        {"the last red circle really caught in that tick is a real victory", touching, false,
         MatchResult::Victory, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.description);
        WindowRun run;
        run.startOnLevel(c.level);
        run.tick();
        // The first Grenade and its tick lay the charge; the second press asks for it to go off.
        // No tick runs in between, so the explosion and the debug victory meet in the same tick
        // and the defeat has to win.
        if (c.chargeOnThePlayer) {
            run.key(MatchCommand::Grenade);
            run.tick();
            ASSERT_TRUE(run.core.state.grenade.grenadePlaced);
            run.key(MatchCommand::Grenade);
        }
        run.key(MatchCommand::DebugVictory);
        run.tick();
        ASSERT_TRUE(run.core.state.tally.matchOver);
        EXPECT_EQ(run.core.state.tally.result, c.result);
        EXPECT_EQ(run.core.state.tally.debugVictory, c.marked);
    }
}

TEST(GameWindowRun, ANewRunStartsOnAClearWindow)
{
    WindowRun run;
    run.startOnLevel(kSmallLevel);
    run.ticks(3);
    run.key(MatchCommand::Leave);
    ASSERT_TRUE(run.closeIfAsked());
    const Surface black(632, 453, rgb(0, 0, 0));
    ASSERT_NE(run.core.window, black) << "the last frame of the first run";

    // The reader's boxes of a level that cannot be read stand on a black window.
    std::vector<bool> blackUnderBox;
    // The colour under the box has to be sampled in the hook: by the time showAndBegin returns, a
    // window cleared too late would look the same.
    run.toolkit.onBox = [&](const MessageBoxRequest &) {
        blackUnderBox.push_back(run.core.window == black);
    };
    // The close of the first run cleared loadFromFile, so it must be set again before this start.
    run.core.state.run.loadFromFile = true;
    run.core.state.run.levelPath = ::testing::TempDir() + "no-such-level.eqv";
    run.showAndBegin();
    EXPECT_EQ(blackUnderBox, std::vector<bool>{true});
    EXPECT_EQ(run.core.window, black);
}

// The run on the small level, ended at once by the debug victory's key.
void endByTheDebugVictory(WindowRun &run)
{
    run.startOnLevel(kSmallLevel);
    run.key(MatchCommand::DebugVictory);
    run.tick();
    // A failed ASSERT leaves just this helper, not the test that called it. Callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE so that they stop as well.
    ASSERT_TRUE(run.core.state.tally.matchOver);
}

TEST(GameWindowRun, AfterTheEndArrowsAreSwallowedAndAnyOtherKeyCloses)
{
    WindowRun run;
    ASSERT_NO_FATAL_FAILURE(endByTheDebugVictory(run));
    EXPECT_FALSE(run.host.timerOn);
    const std::int32_t vx = run.player().vx;
    // The arrows are the keys a player may still be holding down when the match ends. They neither
    // steer nor close, so both the velocity and the count of close requests must stay as they
    // were.
    for (MatchCommand key : {MatchCommand::SteerLeft, MatchCommand::SteerUp, MatchCommand::SteerRight,
                             MatchCommand::SteerDown})
        run.key(key);
    EXPECT_EQ(run.player().vx, vx);
    EXPECT_EQ(run.host.closeRequests, 0);
    const std::int32_t before = run.player().fixLeft;
    run.tick(); // no more ticks after the end
    EXPECT_EQ(run.player().fixLeft, before);
    run.key(MatchCommand::ZoomIn);
    EXPECT_EQ(run.host.closeRequests, 1);
}

TEST(GameWindowRun, AKeyTheGameDoesNotActOnClosesTheEndScreen)
{
    WindowRun run;
    ASSERT_NO_FATAL_FAILURE(endByTheDebugVictory(run));
    // CloseEndScreen has no virtual-key code of its own; it stands for the keys that mean nothing
    // during play.
    run.key(MatchCommand::CloseEndScreen);
    EXPECT_EQ(run.host.closeRequests, 1);
}

// Kind 2 is no red circle, so the total is 0 and equals the caught count from the start. The first
// tick already ends the match as a victory with 0 caught.
TEST(GameWindowRun, ALevelWithoutRedCirclesIsWonAtTheFirstTick)
{
    WindowRun run;
    run.startOnLevel("0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                     "0 100 100\n2 300 150\n0 4\n");
    ASSERT_EQ(run.core.state.tally.redCircleTotal, 0);
    const Subject before = run.subject(1);
    run.tick();
    EXPECT_TRUE(run.core.state.tally.matchOver);
    EXPECT_EQ(run.core.state.tally.result, MatchResult::Victory);
    EXPECT_EQ(run.core.state.tally.caughtCount, 0);
    EXPECT_EQ(run.subject(1).fixLeft, before.fixLeft);
}

// The outcomes are forced by writing the tally directly, and the tick's end test does the rest.
// The defeat case sets the tribunal flag too: its one box, against none for the tribunal alone,
// shows that being blown up still counts when both flags are set.
TEST(GameWindowRun, EachOutcomeEndsWithItsBoxScreenAndSound)
{
    struct Case {
        const char *name;
        bool allCaught, selfBlown, tribunal;
        std::size_t boxes;
        Cues cues;
    };
    const Case cases[] = {
        {"victory", true, false, false, 0, {"victory"}},
        {"tribunal", false, false, true, 0, {}},
        {"defeat", false, true, true, 1, {}},
    };
    for (const Case &c : cases) {
        WindowRun run;
        run.startOnLevel(kSmallLevel);
        if (c.allCaught)
            run.core.state.tally.caughtCount = run.core.state.tally.redCircleTotal;
        run.core.state.tally.selfBlown = c.selfBlown;
        run.core.state.tally.tribunalFlag = c.tribunal;
        const Surface before = run.core.window;
        run.tick();
        EXPECT_TRUE(run.core.state.tally.matchOver) << c.name;
        EXPECT_EQ(run.toolkit.boxes.size(), c.boxes) << c.name;
        EXPECT_EQ(run.toolkit.cues, c.cues) << c.name;
        // One pixel inside the area the end screen covers is enough to show that it was drawn, as
        // long as its colour there differs from the frame before.
        EXPECT_NE(run.core.window.pixel(101, 51), before.pixel(101, 51)) << c.name << ": the end screen";
        EXPECT_FALSE(run.host.timerOn) << c.name;
    }
}

TEST(GameWindowRun, SteeringAddsOnePerKeyDownAndNothingSlowsThePlayer)
{
    WindowRun run;
    run.startOnLevel(kSmallLevel);
    for (int i = 0; i < 7; ++i)
        run.key(MatchCommand::SteerRight);
    run.key(MatchCommand::SteerUp);
    EXPECT_EQ(run.player().vx, -10 + 7);
    EXPECT_EQ(run.player().vy, -4 - 1);
    // The first tick moves nothing and the next two move 300 units each, less than a pixel in all.
    // No wall comes into play, so a changed vx could only mean friction.
    run.ticks(3);
    EXPECT_EQ(run.player().vx, -3);
}

// The level is refused inside the start, so the run exists without a level until the close. Ticks
// and keys that still arrive in that time must find this out and do nothing. levelFailed stays
// true after the close, for the caller to read.
TEST(GameWindowRun, AFailedReadShowsTheMessagesAndClosesWithoutATick)
{
    WindowRun run;
    run.startOnLevel("0 0 3\n0 0 622 273\n0 0\n1 1 1 1\n0 0 0\n0 0 0\n0 1 1\n0 4\n");
    ASSERT_EQ(run.toolkit.boxes.size(), 3u);
    EXPECT_EQ(run.toolkit.boxes[1].text, "NOT OverOk");
    EXPECT_EQ(run.toolkit.boxes[2].caption, "ОШИБКА!!! Программа в шоке...");
    EXPECT_EQ(run.toolkit.boxes[2].icon, BoxIcon::Error);
    EXPECT_EQ(run.host.closeRequests, 1);
    EXPECT_FALSE(run.host.timerOn);
    EXPECT_FALSE(run.core.levelReady());
    EXPECT_FALSE(run.core.state.run.loadFromFile);
    run.tick(); // a stray timer event must not touch the missing level
    run.key(MatchCommand::SteerRight);
    run.key(MatchCommand::Grenade);
    run.tick();
    EXPECT_FALSE(run.core.state.tally.matchOver);
    ASSERT_TRUE(run.closeIfAsked());
    EXPECT_EQ(run.core.state.tally.result, MatchResult::None);
    EXPECT_TRUE(run.core.levelFailed());
}

// A file that cannot be opened gives one box, where the malformed level above gives three: the
// reader adds no messages of its own here.
TEST(GameWindowRun, AMissingFileGetsOnlyTheCallersMessage)
{
    WindowRun run;
    run.core.state.run.loadFromFile = true;
    run.core.state.run.levelPath = ::testing::TempDir() + "no-such-level.eqv";
    run.showAndBegin();
    ASSERT_EQ(run.toolkit.boxes.size(), 1u);
    EXPECT_EQ(
        run.toolkit.boxes[0].text,
        "Возможно, что у файла недопустимый формат\nНе стоит пытаться открывать все файлы подряд:-)");
    EXPECT_EQ(run.host.closeRequests, 1);
}

TEST(GameWindowRun, PaintsAreGuardedAndALaterPaintKeepsTheRun)
{
    WindowRun run;
    // A paint arriving under the failure box inside the run's start does nothing.
    run.toolkit.onBox = [&](const MessageBoxRequest &) { run.core.paint(); };
    run.core.state.run.loadFromFile = true;
    run.core.state.run.levelPath = ::testing::TempDir() + "no-such-level.eqv";
    run.showAndBegin();
    EXPECT_EQ(run.toolkit.boxes.size(), 1u);
    EXPECT_FALSE(run.core.painting());
    run.closeIfAsked();

    WindowRun other;
    other.startOnLevel(kSmallLevel);
    // While a dialog is open the paint must leave the marker colour in place. The next paint, with
    // the flag down, may draw but must keep the level and its red circle count.
    other.core.modal().dialogOpen = true;
    other.core.window.fillRect(0, 0, 632, 100, rgb(1, 2, 3));
    other.core.paint();
    EXPECT_EQ(other.core.window.pixel(60, 20), rgb(1, 2, 3)) << "no painting under a dialog";
    other.core.modal().dialogOpen = false;
    other.core.paint();
    EXPECT_TRUE(other.core.state.run.runStarted);
    EXPECT_TRUE(other.core.levelReady()) << "a later paint does not restart the run";
    EXPECT_EQ(other.core.state.tally.redCircleTotal, 1);
}

TEST(GameWindowRun, LongRunsWithAbsurdSteeringStayDefined)
{
    WindowRun run;
    run.startRandom(12345);
    // The start values lie just inside the 32-bit range. The fourth of the five presses to the
    // right passes INT32_MAX and the third press upwards passes INT32_MIN. Plain signed overflow
    // is undefined in C++, so the steering and the moves must avoid it.
    run.player().vx = INT32_MAX - 3;
    run.player().vy = INT32_MIN + 2;
    for (int i = 0; i < 5; ++i) {
        run.key(MatchCommand::SteerRight);
        run.key(MatchCommand::SteerUp);
    }
    // The loop starts at 1 to leave out the player, whose extreme speed was set above. Odd
    // subjects get the lowest velocity and even ones the highest.
    for (std::size_t i = 1; i < run.core.state.level.subjectStorage.size(); ++i)
        run.subject(int(i)).vx = (i % 2) ? INT32_MIN : INT32_MAX;
    // Grenades every 7 ticks and zoom keys every 13 mix the requests; even multiples of 13 zoom in
    // and odd ones zoom out. The loop ends early if the match does.
    for (int t = 0; t < 3000 && !run.core.state.tally.matchOver; ++t) {
        if (t % 7 == 0)
            run.key(MatchCommand::Grenade);
        if (t % 13 == 0)
            run.key(t % 26 ? MatchCommand::ZoomOut : MatchCommand::ZoomIn);
        run.tick();
    }
    // This closes the run in both states: during play through the question answered Yes, on the
    // end screen as a key that is no arrow.
    run.key(MatchCommand::Leave);
    EXPECT_TRUE(run.closeIfAsked());
}

// The editor run: no tick does anything; arrows page, zoom keys act at once.
TEST(GameWindowRun, EditorModeKeysPageAndZoomAtOnce)
{
    WindowRun run;
    run.startEditor();
    const MatchState &s = run.core.state;
    ASSERT_TRUE(s.run.editorMode);
    EXPECT_EQ(s.level.subjectCount, 1);
    // The storage has room for 25 subjects although just the player exists, so its size must not
    // be taken for the number of subjects.
    EXPECT_EQ(s.level.subjectStorage.size(), 25u);
    run.key(MatchCommand::SteerRight);
    run.key(MatchCommand::SteerDown);
    run.key(MatchCommand::SteerDown);
    run.key(MatchCommand::SteerLeft);
    run.key(MatchCommand::SteerLeft);
    run.key(MatchCommand::SteerUp);
    // Arrows page by 400 across and 200 down. One right and two left give 400 - 800 = -400, so a
    // page may be negative; two down and one up give 200. No tick was needed for this.
    EXPECT_EQ(s.view.pageX, -400);
    EXPECT_EQ(s.view.pageY, 200);
    run.key(MatchCommand::ZoomOut);
    EXPECT_EQ(s.view.zoom, 3);
    run.key(MatchCommand::ZoomIn);
    run.key(MatchCommand::ZoomIn);
    run.key(MatchCommand::ZoomIn);
    EXPECT_EQ(s.view.zoom, 1);
    const Subject before = run.player();
    run.ticks(5);
    EXPECT_EQ(run.player().fixLeft, before.fixLeft);
    EXPECT_FALSE(s.run.motionStarted);
    // The request flag is set but stays pending, because no tick of an editing run takes it up.
    run.key(MatchCommand::Grenade);
    EXPECT_TRUE(s.grenade.grenadeRequest);
}

// A tick of an editing run does nothing, so its timer never runs: not at the
// first paint, nor after a box over the run thaws the time.
TEST(GameWindowRun, AnEditingRunKeepsItsTimerOff)
{
    WindowRun run;
    run.startEditor();
    ASSERT_TRUE(run.core.state.run.editorMode);
    EXPECT_FALSE(run.host.timerOn);
    // Thawing normally turns the timer back on, so freeze and thaw are called as a pair here to
    // show that an editing run is left out of that. The match below goes through the same pair and
    // does get its timer back.
    run.core.freezeTime();
    run.core.thawTime();
    EXPECT_FALSE(run.host.timerOn);
    run.key(MatchCommand::SteerRight);
    EXPECT_FALSE(run.host.timerOn);
    run.core.finishRun();

    WindowRun match;
    match.startOnLevel(kSmallLevel);
    match.core.freezeTime();
    EXPECT_FALSE(match.host.timerOn);
    match.core.thawTime();
    EXPECT_TRUE(match.host.timerOn) << "a match's timer runs again";
}

// Counts how often each hook is called and ignores the arguments. command answers true, meaning
// the command was taken, and editingCommand hands that answer to its caller.
class CountingEditor : public EditorHooks {
public:
    void mouseDown(MatchSession &, MouseButton, PointerState, int, int) override { ++downs; }
    void mouseMove(MatchSession &, PointerState, int, int) override { ++moves; }
    void mouseUp(MatchSession &, MouseButton, PointerState, int, int) override { ++ups; }
    bool command(MatchSession &, EditingCommand) override
    {
        ++keys;
        return true;
    }
    void runStarted(MatchSession &) override { ++starts; }
    void runEnded(MatchSession &) override { ++ends; }
    int downs = 0, moves = 0, ups = 0, keys = 0, starts = 0, ends = 0;
};

TEST(GameWindowRun, ThePointerReachesTheEditorOnlyInEditorMode)
{
    CountingEditor editor;
    WindowRun match;
    // The core holds a plain pointer. The editor is declared before both runs, so it is destroyed
    // after them.
    match.core.editor = &editor;
    match.startOnLevel(kSmallLevel);
    match.core.pointerDown(MouseButton::Left, {}, 10, 10);
    match.core.pointerMove({}, 12, 10);
    match.core.pointerUp(MouseButton::Left, {}, 12, 10);
    EXPECT_FALSE(match.core.editingCommand(EditingCommand::Undo));
    match.core.finishRun();
    // The sum covers the start and end hooks too: a match tells the editor nothing at all. As it
    // is 0, the same counter can serve the editing run below, with exact counts of 1.
    EXPECT_EQ(editor.downs + editor.moves + editor.ups + editor.keys + editor.starts + editor.ends, 0);

    WindowRun editing;
    editing.core.editor = &editor;
    editing.startEditor();
    editing.core.pointerDown(MouseButton::Left, {}, 10, 10);
    editing.core.pointerMove({}, 12, 10);
    editing.core.pointerUp(MouseButton::Right, {}, 12, 10);
    EXPECT_EQ(editor.downs, 1);
    EXPECT_EQ(editor.moves, 1);
    EXPECT_EQ(editor.ups, 1);
    EXPECT_TRUE(editing.core.editingCommand(EditingCommand::Undo));
    EXPECT_EQ(editor.keys, 1);
    EXPECT_EQ(editor.starts, 1) << "once the level is there";
    editing.core.finishRun();
    EXPECT_EQ(editor.ends, 1);

    WindowRun noEditor;
    noEditor.startEditor();
    noEditor.core.pointerDown(MouseButton::Left, {}, 10, 10); // nothing, no crash
}

TEST(GameWindowRun, TheScoreUsesTheToolkitClockFromTheFirstPaint)
{
    WindowRun run;
    // The clock starts far from 0, so a score that used the clock itself instead of the time since
    // the start would come out much too low.
    run.toolkit.clockMs = 50'000;
    run.startOnStillCatch();
    run.ticks(2);
    ASSERT_EQ(run.core.state.tally.result, MatchResult::Victory);
    // Were this wait counted, 2.95 s would make two whole seconds and halve the score from 14304
    // to 7152.
    run.toolkit.clockMs += 2'750; // the player looks at the end screen for a while
    run.key(MatchCommand::Grenade);
    ASSERT_TRUE(run.closeIfAsked());
    // Won 0.2 s after the first paint: one second; the end screen's time is not play.
    EXPECT_EQ(run.core.state.tally.matchScore, 447 * 32 * 1 / 1);
    EXPECT_EQ(run.core.state.tally.caughtCount, 1);
}

TEST(GameWindowRun, TheScoreCountsThePlayUpToTheEndOrTheLeaving)
{
    // Half perimeter 447; the red circle beside the player is caught at the
    // second tick, one far away in the second level is not.
    const std::string oneRedCircle = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                     "0 100 100\n1 125 110\n0 4\n";
    const std::string twoRedCircles = "0 0 2\n0 0 622 273\n0 0\n1 1 3 1\n0 400 200\n0 0 0\n"
                                      "0 100 100\n1 125 110\n1 560 20\n0 4\n";
    struct Case {
        const char *name;
        // A reference to one of the two strings above, which must therefore live as long as the
        // table.
        const std::string &level;
        std::function<void(WindowRun &)> play; // from 0.1 s after the first paint
        std::int32_t seconds;
    };
    const Case cases[] = {
        {"victory at 25 s, closed at 70 s", oneRedCircle,
         [](WindowRun &run) {
             run.toolkit.clockMs = 24'900;
             run.tick(); // its end test ends the match at 25 s
             ASSERT_TRUE(run.core.state.tally.matchOver);
             run.toolkit.clockMs = 70'000;
             run.key(MatchCommand::Grenade);
         },
         25},
        {"a second tick after the end changes nothing", oneRedCircle,
         [](WindowRun &run) {
             run.toolkit.clockMs = 24'900;
             run.tick();
             // The late tick falls at 40 s. If it ended the match once more, the score would be
             // divided by 40 instead of 25.
             run.toolkit.clockMs = 40'000;
             run.tick();
             run.toolkit.clockMs = 70'000;
             run.key(MatchCommand::Grenade);
         },
         25},
        {"left with Esc at 40 s, one of two caught", twoRedCircles,
         [](WindowRun &run) {
             run.tick();
             ASSERT_FALSE(run.core.state.tally.matchOver);
             run.toolkit.clockMs = 40'000;
             run.key(MatchCommand::Leave); // answered Yes
         },
         40},
        {"victory at 25 s after a 10 s pause, closed at 70 s", oneRedCircle,
         [](WindowRun &run) {
             // Without this setting the Pause command would not hold the match. The pause from 5 s
             // to 15 s takes 10 s off, so the end at 25 s counts as 15.
             run.core.pauseKeysEnabled = true;
             run.toolkit.clockMs = 5'000;
             run.key(MatchCommand::Pause);
             run.toolkit.clockMs = 15'000;
             run.key(MatchCommand::Pause);
             run.toolkit.clockMs = 24'900;
             run.tick();
             run.toolkit.clockMs = 70'000;
             run.key(MatchCommand::Grenade);
         },
         15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WindowRun run;
        run.startOnLevel(c.level);
        run.tick(); // 0.1 s: the subjects appear
        c.play(run);
        ASSERT_TRUE(run.closeIfAsked());
        EXPECT_EQ(run.core.state.tally.caughtCount, 1);
        // Both divisions drop the remainder: 14304 points give 572 at 25 s, 357 at 40 s and 953 at
        // 15 s. Counting up to the close at 70 s would give 204.
        EXPECT_EQ(run.core.state.tally.matchScore, 447 * 32 * 1 / c.seconds);
    }
}

} // namespace
} // namespace equilo::test
