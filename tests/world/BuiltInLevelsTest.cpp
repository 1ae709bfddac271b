// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartVelocity.h"
#include "tests/support/WorldTestSupport.h"

#include "world/BlankLevel.h"
#include "world/Random.h"
#include "world/RandomLevel.h"

#include <gtest/gtest.h>

#include <array>

namespace equilo {
namespace {

using testing::catalogue;
using testing::drawnWithCharge;
using testing::standardState;

// Tells whether a 32 x 32 box at (x, y) meets the other box's column or its row, touching edges
// included. Either one is enough, so boxes far apart can still share a band: x = 7 against (0, 0,
// 9, 9) gives true whatever y is, because 7 <= 9 and 39 >= 0.
bool sharesBand(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top, std::int32_t right,
                std::int32_t bottom)
{
    // The sums are widened to 64 bits so that a coordinate near the 32-bit maximum cannot overflow
    // when 32 is added.
    return (x <= right && std::int64_t(x) + 32 >= left) || (y <= bottom && std::int64_t(y) + 32 >= top);
}

// Checks ranges and relations that must hold whatever the seed. Exact positions are pinned only
// for the first obstacle and the player.
TEST(RandomLevelTest, CountsKindsAndRangesForFixedSeeds)
{
    for (std::int64_t seed : {0, 1, 1700000000, 2000000000}) {
        SCOPED_TRACE(seed);
        MatchState state = standardState();
        // Starting at 10 instead of 0 shows that the level adds its red circles to the running
        // total: 10 + 4 = 14.
        state.tally.redCircleTotal = 10;
        makeRandomLevel(state, catalogue(), seed);

        // Counts and storage sizes are asserted, not merely expected, because the code below
        // indexes the storages up to these sizes.
        ASSERT_EQ(state.level.obstacleCount, 5);
        ASSERT_EQ(state.level.decorationCount, 20);
        ASSERT_EQ(state.level.subjectCount, 18);
        ASSERT_EQ(state.level.grenadeSlotCount, 2);
        ASSERT_EQ(state.level.obstacleStorage.size(), 5u);
        ASSERT_EQ(state.level.decorationStorage.size(), 20u);
        ASSERT_EQ(state.level.subjectStorage.size(), 18u);
        ASSERT_EQ(state.level.grenadeSlotStorage.size(), 2u);
        EXPECT_EQ(state.tally.redCircleTotal, 14);
        EXPECT_EQ(std::make_tuple(state.level.areaRight, state.level.areaBottom, state.view.pageX,
                                  state.view.pageY),
                  std::make_tuple(622, 273, 0, 0));

        for (const Obstacle &b : state.level.obstacleStorage) {
            const int kind = catalogue().obstacleKindOf(b.sprite);
            EXPECT_GE(kind, 0);
            EXPECT_LE(kind, 30);
            // Only the top left corner is drawn from a range: 5 + (0..501) gives 5..506 across,
            // and 100 + (0..172) gives 100..272 down.
            EXPECT_GE(b.left, 5);
            EXPECT_LE(b.left, 506);
            EXPECT_GE(b.top, 100);
            EXPECT_LE(b.top, 272);
            EXPECT_EQ(b.right, b.left + b.sprite->width);
            EXPECT_EQ(b.bottom, b.top + b.sprite->height);
        }

        // The first obstacle comes from the first three draws: x, y, kind.
        Random expected;
        // A second generator with the same seed replays the level's draws. The three checks below
        // must stay in the order x, y, kind, since each one consumes a draw.
        expected.seed(seed);
        const Obstacle &first = state.level.obstacleStorage[0];
        EXPECT_EQ(first.left, 5 + expected.draw() % 502);
        EXPECT_EQ(first.top, 100 + expected.draw() % 173);
        EXPECT_EQ(first.sprite, catalogue().obstacleSprite(expected.draw() % 31));

        const Subject &player = state.level.subjectStorage[0];
        EXPECT_EQ(player.kind, SubjectKind::Policeman);
        EXPECT_EQ(std::make_tuple(player.currentLeft(), player.currentTop(), player.currentRight(),
                                  player.currentBottom()),
                  std::make_tuple(510, 333, 542, 365));
        EXPECT_EQ(std::make_tuple(player.vx, player.vy), std::make_tuple(0, 0));

        for (int i = 1; i < 18; ++i) {
            SCOPED_TRACE(i);
            const Subject &p = state.level.subjectStorage[std::size_t(i)];
            // The index alone decides the kind: 1 to 4 are red circles, 5 to 9 green squares and
            // 10 to 17 yellow ellipses, 17 citizens after the player.
            EXPECT_EQ(p.kind, i <= 4   ? SubjectKind::RedCircle
                              : i <= 9 ? SubjectKind::GreenSquare
                                       : SubjectKind::YellowEllipse);
            EXPECT_TRUE(p.active);
            EXPECT_EQ(p.currentRight(), p.currentLeft() + 32);
            EXPECT_EQ(p.currentBottom(), p.currentTop() + 32);
            testing::expectStartVelocity(p);
            // Either no band is shared with the obstacles and the citizens
            // placed before it (the player still at its constructed
            // (0, 0, 9, 9)), or every try failed and it took the last one,
            // which is a fresh candidate inside the view.
            const int x = p.currentLeft(), y = p.currentTop();
            // Against the box (0, 0, 9, 9) a citizen in the positive quadrant passes only with
            // both x and y above 9. The player's final place at (510, 333) plays no part here.
            bool accepted = !sharesBand(x, y, 0, 0, 9, 9);
            for (const Obstacle &b : state.level.obstacleStorage)
                accepted = accepted && !sharesBand(x, y, b.left, b.top, b.right, b.bottom);
            // Only lower indices are compared, as a citizen was placed without knowledge of those
            // after it. The player, index 0, is already covered by the constructed box above.
            for (int j = 1; j < i; ++j) {
                const Subject &q = state.level.subjectStorage[std::size_t(j)];
                accepted = accepted && !sharesBand(x, y, q.currentLeft(), q.currentTop(),
                                                   q.currentRight(), q.currentBottom());
            }
            // The limits follow from the 32 pixel box and a 50 pixel strip kept free at the
            // bottom: 5 + (622 - 32) - 1 = 594 and 100 + (273 - 32 - 50) - 1 = 290. An accepted
            // citizen may lie outside them, such as the one at (1232, 14) in the table of the
            // fixed seed below.
            const bool freshInView = x >= 5 && x <= 594 && y >= 100 && y <= 290;
            EXPECT_TRUE(accepted || freshInView) << x << ", " << y;
        }

        for (const Decoration &d : state.level.decorationStorage) {
            const int kind = catalogue().decorKindOf(d.sprite);
            EXPECT_GE(kind, 0);
            EXPECT_LE(kind, 41);
            EXPECT_GE(d.x, 5);
            // The sprite's own size shortens the range, so the picture stays whole within the
            // view, and its bottom edge stays above 100 + 273 - 50 = 323.
            EXPECT_LT(d.x, 5 + 622 - d.sprite->width);
            EXPECT_GE(d.y, 100);
            EXPECT_LT(d.y, 100 + 273 - d.sprite->height - 50);
        }

        EXPECT_EQ(state.level.grenadeSlotStorage[0].stock, 4);
        EXPECT_EQ(state.level.grenadeSlotStorage[1].stock, 4);
        EXPECT_TRUE(drawnWithCharge(state.level.grenadeSlotStorage[1]));
    }
}

// Two levels from seed 77 must agree in the compared fields, while seed 78 must differ from them
// in at least one subject's left edge.
TEST(RandomLevelTest, TheSameSeedGivesTheSameLevel)
{
    MatchState a = standardState(), b = standardState(), c = standardState();
    makeRandomLevel(a, catalogue(), 77);
    makeRandomLevel(b, catalogue(), 77);
    makeRandomLevel(c, catalogue(), 78);
    bool allSame = true, anyDifferent = false;
    for (std::size_t i = 0; i < 18; ++i) {
        allSame = allSame && a.level.subjectStorage[i].fixLeft == b.level.subjectStorage[i].fixLeft &&
                  a.level.subjectStorage[i].fixTop == b.level.subjectStorage[i].fixTop &&
                  a.level.subjectStorage[i].vx == b.level.subjectStorage[i].vx;
        // Index 0 can never set this, because the player starts at the same place in a random
        // level of this view. The difference has to come from a citizen.
        anyDifferent = anyDifferent ||
                       a.level.subjectStorage[i].fixLeft != c.level.subjectStorage[i].fixLeft;
    }
    for (std::size_t i = 0; i < 20; ++i)
        allSame = allSame && a.level.decorationStorage[i].x == b.level.decorationStorage[i].x &&
                  a.level.decorationStorage[i].sprite == b.level.decorationStorage[i].sprite;
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(anyDifferent);
}

// The citizens of one seed, as this implementation placed them when the rules
// were checked: the draws happen in a fixed order, and any change to that
// order moves them.
TEST(RandomLevelTest, CitizensOfOneSeedStayWhereTheyWere)
{
    // A row holds left, top, vx and vy in pixels and speed units; row i belongs to subject i + 1,
    // since subject 0 is the player.
    const std::array<std::array<int, 4>, 17> citizens = {{
        {268, 56, -8, 32},
        {117, 200, 2, -25},
        {219, 179, -35, -33},
        {1232, 14, 11, 6},
        {409, 162, 6, -6},
        {297, 244, -7, 4},
        {310, 137, 2, -6},
        {410, 111, -2, 6},
        {522, 257, -5, -2},
        {153, 242, 5, 7},
        {326, 263, 6, -3},
        {242, 201, -1, 6},
        {218, 265, -10, -3},
        {552, 168, -10, -1},
        {523, 166, 3, -4},
        {100, 156, 4, 7},
        {569, 159, -6, -4},
    }};
    MatchState state = standardState();
    makeRandomLevel(state, catalogue(), 1700000000);
    for (std::size_t i = 0; i < citizens.size(); ++i) {
        const Subject &p = state.level.subjectStorage[i + 1];
        EXPECT_EQ((std::array<int, 4>{p.currentLeft(), p.currentTop(), p.vx, p.vy}), citizens[i])
            << "citizen " << i + 1;
    }
    // The last of the 20 decorations is pinned as well, so a draw added or dropped before it shows
    // up here too.
    const Decoration &last = state.level.decorationStorage[19];
    EXPECT_EQ(std::make_tuple(catalogue().decorKindOf(last.sprite), last.x, last.y),
              std::make_tuple(37, 489, 249));
}

TEST(RandomLevelTest, ATinyViewStillBuildsALevel)
{
    // Spans shorter than the objects: offsets within negative ranges.
    MatchState state;
    // The view is only 30 x 20. The standard view's obstacle span of 502 is 622 less 120, so here
    // it becomes 30 - 120 = -90. In C++ the remainder takes the sign of the dividend, so a
    // non-negative draw still gives an offset of 0 to 89.
    state.view.viewLeft = 10;
    state.view.viewTop = 10;
    state.view.viewRight = 40;
    state.view.viewBottom = 30;
    makeRandomLevel(state, catalogue(), 3);
    for (const Obstacle &b : state.level.obstacleStorage) {
        EXPECT_GE(b.left, 10);
        EXPECT_LT(b.left, 10 + 90); // offset within -90: 0..89
    }
    // The player's top is 40 above the view's bottom, 30 - 40 = -10, and is not clamped to the
    // view's top of 10.
    EXPECT_EQ(state.level.subjectStorage[0].currentTop(), -10);
    // The total was not preset in this test, so it holds just the level's own four red circles.
    EXPECT_EQ(state.tally.redCircleTotal, 4);
}

TEST(BlankLevelTest, HoldsTheStationTheStoneAndThePlayer)
{
    MatchState state = standardState(true);
    state.tally.redCircleTotal = 2;
    // The process-wide generator is seeded first so that its state is known. Comparing states
    // before and after detects a draw without making one.
    processRandom().seed(5);
    const auto before = processRandom().state();
    makeBlankLevel(state, catalogue());
    EXPECT_EQ(processRandom().state(), before); // no draws

    EXPECT_EQ(std::make_tuple(state.level.obstacleCount, state.level.decorationCount,
                              state.level.subjectCount, state.level.grenadeSlotCount),
              std::make_tuple(1, 1, 1, 2));
    // The storage has room for 25 subjects though only one is in the level, so subjectCount, not
    // the vector's size, says how many count.
    EXPECT_EQ(state.level.subjectStorage.size(), 25u);
    const Obstacle &b = state.level.obstacleStorage[0];
    EXPECT_EQ(std::make_tuple(b.left, b.top, b.right, b.bottom), std::make_tuple(50, 30, 170, 80));
    EXPECT_EQ(b.sprite, catalogue().obstacleSprite(0));
    EXPECT_EQ(std::make_tuple(state.level.decorationStorage[0].x, state.level.decorationStorage[0].y),
              std::make_tuple(0, 0));
    EXPECT_EQ(state.level.decorationStorage[0].sprite, catalogue().decorSprite(0));
    const Subject &p = state.level.subjectStorage[0];
    // The player's 32 pixel box ends at x = 47, three pixels short of the obstacle's left edge at
    // 50, so the two start apart.
    EXPECT_EQ(std::make_tuple(p.currentLeft(), p.currentTop(), p.currentRight(), p.currentBottom(),
                              p.kind, p.vx, p.vy),
              std::make_tuple(15, 20, 47, 52, SubjectKind::Policeman, 0, 0));
    EXPECT_EQ(state.level.grenadeSlotStorage[0].stock, 4);
    // Unlike the random level, which stocks both slots with 4, the blank level leaves the second
    // one empty.
    EXPECT_EQ(state.level.grenadeSlotStorage[1].stock, 0);
    EXPECT_EQ(state.level.grenadeSlotStorage[0].width, 16);
    // The blank level has no red circles, so the total set above must come through unchanged.
    EXPECT_EQ(state.tally.redCircleTotal, 2);
    EXPECT_EQ(std::make_tuple(state.level.areaRight, state.level.areaBottom), std::make_tuple(622, 273));
}

} // namespace
} // namespace equilo
