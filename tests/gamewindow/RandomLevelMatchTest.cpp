// SPDX-License-Identifier: GPL-3.0-or-later
// The random level as a match starts on it: counts, kinds, ranges, stocks.
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

namespace equilo::test {
namespace {

// Everything is checked on the state as startRandom leaves it, with no tick in between, so
// positions and speeds are starting values. Each seed gets a WindowRun of its own.
TEST(RandomLevelMatch, FixedSeedGivesTheCountsKindsAndRanges)
{
    // The literals all carry LL because a braced list in a range for needs a single element type.
    for (std::int64_t seed : {0LL, 1LL, 1700000000LL}) {
        SCOPED_TRACE(seed);
        WindowRun run;
        run.startRandom(seed);
        const MatchState &s = run.core.state;
        EXPECT_EQ(s.level.obstacleCount, 5);
        EXPECT_EQ(s.level.decorationCount, 20);
        // One player, 4 red circles, 5 green squares and 8 yellow ellipses: 1 + 4 + 5 + 8 = 18.
        // The index ranges in the subject loop below rest on this order.
        EXPECT_EQ(s.level.subjectCount, 18);
        EXPECT_EQ(s.level.grenadeSlotCount, 2);
        EXPECT_EQ(s.tally.redCircleTotal, 4);
        EXPECT_EQ(s.level.grenadeSlotStorage[0].stock, 4);
        EXPECT_EQ(s.level.grenadeSlotStorage[1].stock, 4);
        EXPECT_EQ(s.level.grenadeSlotStorage[0].blastRadius, 64);
        // The area and the page keep the first paint's defaults.
        EXPECT_EQ(s.level.areaRight, 622);
        EXPECT_EQ(s.level.areaBottom, 273);
        EXPECT_EQ(s.view.pageX, 0);

        for (int i = 0; i < 5; ++i) {
            const Obstacle &b = s.level.obstacleStorage[std::size_t(i)];
            EXPECT_GE(b.left, 5);
            EXPECT_LE(b.left, 506);
            EXPECT_GE(b.top, 100);
            EXPECT_LE(b.top, 272);
            // The kind is looked up from the sprite through this run's own catalogue; both ends of
            // the range are allowed.
            const int kind = run.core.catalogue().obstacleKindOf(b.sprite);
            EXPECT_GE(kind, 0);
            EXPECT_LE(kind, 30);
        }
        for (int i = 0; i < 20; ++i) {
            const int kind = run.core.catalogue().decorKindOf(
                s.level.decorationStorage[std::size_t(i)].sprite);
            EXPECT_GE(kind, 0);
            EXPECT_LE(kind, 41);
        }
        const Subject &player = s.level.subjectStorage[0];
        EXPECT_EQ(player.kind, SubjectKind::Policeman);
        EXPECT_EQ(player.currentLeft(), 510);
        EXPECT_EQ(player.currentTop(), 333);
        EXPECT_EQ(player.currentRight(), 542);
        EXPECT_EQ(player.currentBottom(), 365);
        EXPECT_EQ(player.vx, 0);
        EXPECT_EQ(player.vy, 0);
        for (int i = 1; i < 18; ++i) {
            const Subject &p = s.level.subjectStorage[std::size_t(i)];
            // Kinds lie in blocks by index: 1 to 4 red, 5 to 9 green, 10 to 17 yellow.
            const SubjectKind expectedKind = i <= 4   ? SubjectKind::RedCircle
                                             : i <= 9 ? SubjectKind::GreenSquare
                                                      : SubjectKind::YellowEllipse;
            EXPECT_EQ(p.kind, expectedKind) << i;
            // The speed range is lopsided by one: low = -40 allows -40 to 39, and low = -10 allows
            // -10 to 9. Zero is allowed too.
            const std::int32_t low = p.kind == SubjectKind::RedCircle ? -40 : -10;
            EXPECT_GE(p.vx, low);
            EXPECT_LE(p.vx, -low - 1);
            EXPECT_GE(p.vy, low);
            EXPECT_LE(p.vy, -low - 1);
            EXPECT_EQ(p.currentRight() - p.currentLeft(), 32);
            EXPECT_TRUE(p.active);
        }
    }
}

TEST(RandomLevelMatch, TheSameSeedGivesTheSameTown)
{
    WindowRun a, b;
    a.startRandom(777);
    b.startRandom(777);
    // Compared before the tick below, while both runs are still at their start. One position and
    // one speed per subject stand for the whole town.
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(a.subject(i).fixLeft, b.subject(i).fixLeft);
        EXPECT_EQ(a.subject(i).vy, b.subject(i).vy);
    }
    // The player starts below the first page and the view follows him at once.
    a.tick();
    EXPECT_EQ(a.core.state.view.pageY, 200);
}

} // namespace
} // namespace equilo::test
