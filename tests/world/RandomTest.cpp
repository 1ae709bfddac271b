// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Random.h"

#include <gtest/gtest.h>

namespace equilo {
namespace {

// First draws worked out by hand from S = S * (346 * 2^32 + 20021) + 1 mod
// 2^64, taking bits 32..62.
TEST(RandomTest, FirstDrawsForSeedsZeroAndOne)
{
    Random random;
    random.seed(0);
    EXPECT_EQ(random.draw(), 0);
    EXPECT_EQ(random.draw(), 346);
    EXPECT_EQ(random.draw(), 13854878);

    random.seed(1);
    EXPECT_EQ(random.draw(), 346);
    EXPECT_EQ(random.draw(), 13854878);
    EXPECT_EQ(random.draw(), 1621890440);
}

TEST(RandomTest, SeedingKeepsOnlyTheLowThirtyTwoBits)
{
    Random a, b;
    a.seed(std::int64_t(7) + (std::int64_t(5) << 32));
    b.seed(7);
    EXPECT_EQ(a.state(), 7u);
    EXPECT_EQ(a.draw(), b.draw());
}

TEST(RandomTest, BelowZeroDrawsNothingAndNegativeRangesStayNonNegative)
{
    Random random;
    random.seed(1);
    EXPECT_EQ(random.below(0), 0);
    EXPECT_EQ(random.draw(), 346); // the draw above did not happen

    random.seed(1);
    EXPECT_EQ(random.below(-100), 346 % -100); // 46: truncating remainder of a positive draw
    for (int i = 0; i < 1000; ++i) {
        const int v = random.below(-7);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 6);
    }
}

TEST(RandomTest, TheProcessGeneratorIsShared)
{
    processRandom().seed(0);
    EXPECT_EQ(processRandom().draw(), 0);
    EXPECT_EQ(processRandom().draw(), 346);
}

} // namespace
} // namespace equilo
