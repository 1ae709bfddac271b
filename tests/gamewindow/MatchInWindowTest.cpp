// SPDX-License-Identifier: GPL-3.0-or-later
// The rules as the game window plays them: the sounds of catches and
// charges, the box of a defeat, the page at the closest zoom.
#include "gamewindow/CommandCodes.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace equilo::test {
namespace {

using Cues = std::vector<std::string>;

// Player at (100, 100), a green square overlapping him, nobody moving.
const char *kDogLevel = "0 0 2\n0 0 622 273\n0 0\n1 1 3 1\n"
                        "0 400 200\n0 0 0\n"
                        "0 100 100\n3 120 110\n1 500 20\n"
                        "0 4\n";

TEST(Capture, AGreenSquareBarksOnEveryTickThePlayerTouchesIt)
{
    WindowRun run;
    run.startOnLevel(kDogLevel);
    for (int i = 0; i < 3; ++i)
        run.subject(i).vx = run.subject(i).vy = 0;
    run.tick(); // nothing moves on the first tick
    EXPECT_TRUE(run.toolkit.cues.empty());
    run.ticks(3);
    EXPECT_EQ(run.toolkit.cues, (Cues{"dog", "dog", "dog"}));
    EXPECT_EQ(run.core.state.tally.caughtCount, 0);
    EXPECT_TRUE(run.subject(1).active);
    EXPECT_FALSE(run.core.state.tally.matchOver);
}

TEST(Capture, CatchingTheLastCircleEndsTheMatchInThatTick)
{
    // Player at (100, 100), the only red circle overlapping him.
    WindowRun run;
    run.startOnLevel("0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                     "0 100 100\n1 125 110\n0 4\n");
    run.subject(0).vx = run.subject(0).vy = 0;
    run.subject(1).vx = run.subject(1).vy = 0;
    run.ticks(2);
    EXPECT_EQ(run.core.state.tally.caughtCount, 1);
    EXPECT_TRUE(run.core.state.tally.matchOver);
    EXPECT_EQ(run.core.state.tally.result, MatchResult::Victory);
    EXPECT_EQ(run.toolkit.cues, (Cues{"capture", "victory"}));
    // The caught circle's own move in the same tick stopped its drawing.
    EXPECT_FALSE(run.core.targets.pictureDrawn(1));
    EXPECT_TRUE(run.core.targets.pictureShown(1));
}

// Player at (100, 100), a red circle far away so the match goes on.
const char *kOpenLevel = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                         "0 100 100\n1 560 20\n0 3\n";

TEST(Grenades, TwoSpacePressesBetweenTicksMakeOneAction)
{
    WindowRun run;
    run.startOnLevel(kOpenLevel);
    run.key(MatchCommand::Grenade);
    run.key(MatchCommand::Grenade);
    run.tick();
    EXPECT_EQ(run.toolkit.cues, (Cues{"turn"}));
    EXPECT_TRUE(run.core.state.grenade.grenadePlaced);
    EXPECT_EQ(run.core.state.level.grenadeSlotStorage[0].stock, 2);
    EXPECT_FALSE(run.core.state.grenade.grenadeRequest);
}

TEST(Grenades, TheNextChargeCanBeLaidOnTheTickAfterABlast)
{
    WindowRun run;
    run.startOnLevel(kOpenLevel);
    run.player().vx = 100; // about 10 pixels a tick to the right
    run.player().vy = 0;
    run.subject(1).vx = run.subject(1).vy = 0;
    run.key(MatchCommand::Grenade);
    run.ticks(9); // laid at tick 1, the player is ~78 pixels away by tick 9
    run.key(MatchCommand::Grenade);
    run.tick();
    EXPECT_TRUE(run.core.state.grenade.blastPending);
    EXPECT_TRUE(run.player().active);
    run.key(MatchCommand::Grenade);
    run.tick();
    EXPECT_FALSE(run.core.state.grenade.blastPending);
    EXPECT_TRUE(run.core.state.grenade.grenadePlaced);
    EXPECT_EQ(run.core.state.level.grenadeSlotStorage[0].stock, 1);
    EXPECT_EQ(run.toolkit.cues, (Cues{"turn", "boom", "turn"}));
}

TEST(Grenades, ASelfBlastEndsInDefeatWithTheCaptainsWords)
{
    WindowRun run;
    run.startOnLevel(kOpenLevel);
    run.player().vx = run.player().vy = 0;
    run.key(MatchCommand::Grenade);
    run.tick();
    run.key(MatchCommand::Grenade);
    run.tick();
    const MatchState &s = run.core.state;
    EXPECT_TRUE(s.tally.selfBlown);
    EXPECT_TRUE(s.tally.tribunalFlag);
    EXPECT_TRUE(s.tally.matchOver);
    EXPECT_EQ(s.tally.result, MatchResult::Defeat);
    ASSERT_EQ(run.toolkit.boxes.size(), 1u);
    EXPECT_EQ(run.toolkit.boxes[0].caption, "Речь капитана-куба:");
    EXPECT_FALSE(run.host.timerOn);
}

const char *kLevelAtTheRightEdge = "0 0 2\n0 0 2000 2000\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                   "0 295 100\n1 1500 1500\n0 4\n";

TEST(PageFollowing, AtTheClosestZoomTheViewCentresThePlayerAndStaysThere)
{
    WindowRun run;
    run.core.state.view.zoom = 1;
    run.startOnLevel(kLevelAtTheRightEdge);
    run.player().vx = run.player().vy = 0;
    run.subject(1).vx = run.subject(1).vy = 0;
    std::vector<std::int32_t> pages, viewXs;
    for (int i = 0; i < 4; ++i) {
        run.tick();
        pages.push_back(run.core.state.view.pageX);
        viewXs.push_back(run.core.state.view.playerViewX);
    }
    EXPECT_EQ(pages, (std::vector<std::int32_t>{156, 156, 156, 156}));
    // Seen at the right edge before the first change, then in the middle.
    EXPECT_EQ(viewXs, (std::vector<std::int32_t>{622, 310, 310, 310}));
    EXPECT_EQ(run.core.state.view.pageY, 0);
    // The player is drawn in the middle of the view, not lost off its edge.
    EXPECT_TRUE(run.core.targets.saveUnderOf(0).saved);
}

} // namespace
} // namespace equilo::test
