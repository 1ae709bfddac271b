// SPDX-License-Identifier: GPL-3.0-or-later
// The end test and the ranking of outcomes; the score at the close.
#include "match/Outcome.h"
#include "match/Score.h"
#include "tests/support/MatchFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace equilo::test {
namespace {

struct OutcomeCase {
    std::int32_t caught, total;
    bool selfBlown, tribunal;
    bool ended;
    MatchResult result; // when ended
};

TEST(Outcome, EndTestAndRanking)
{
    const OutcomeCase cases[] = {
        {0, 4, false, false, false, MatchResult::Victory},
        {3, 4, false, false, false, MatchResult::Victory},
        {4, 4, false, false, true, MatchResult::Victory},
        {0, 0, false, false, true, MatchResult::Victory}, // a level without red circles
        {1, 4, false, true, true, MatchResult::Tribunal},
        {4, 4, false, true, true, MatchResult::Tribunal}, // last circle and a green square together
        {1, 4, true, true, true, MatchResult::Defeat},    // self-blast sets both flags
        {4, 4, true, true, true, MatchResult::Defeat},    // last circle with the player
        {0, 4, true, false, true, MatchResult::Defeat},
    };
    for (const auto &c : cases) {
        MatchState s;
        s.tally.caughtCount = c.caught;
        s.tally.redCircleTotal = c.total;
        s.tally.selfBlown = c.selfBlown;
        s.tally.tribunalFlag = c.tribunal;
        SCOPED_TRACE(::testing::Message() << c.caught << "/" << c.total << " self " << c.selfBlown
                                          << " tribunal " << c.tribunal);
        EXPECT_EQ(matchHasEnded(s), c.ended);
        if (c.ended) {
            EXPECT_EQ(decideOutcome(s), c.result);
        }
    }
}

MatchState areaAndCatches(std::int32_t right, std::int32_t bottom, std::int32_t caught)
{
    MatchState s = stateWithArea(0, 0, right, bottom);
    s.tally.caughtCount = caught;
    return s;
}

TEST(Score, HalfPerimeterTimes32TimesCatchesPerSecond)
{
    // Standard area 622 x 273: half perimeter 447.
    EXPECT_EQ(matchScore(areaAndCatches(622, 273, 4), 10'000), 447 * 32 * 4 / 10);
    EXPECT_EQ(matchScore(areaAndCatches(622, 273, 4), 10'999), 447 * 32 * 4 / 10);
    EXPECT_EQ(matchScore(areaAndCatches(623, 273, 1), 3'000), 448 * 32 / 3); // (623 + 273) / 2 = 448
    EXPECT_EQ(matchScore(areaAndCatches(622, 273, 0), 5'000), 0);
}

TEST(Score, ARunShorterThanASecondCountsAsOneSecond)
{
    EXPECT_EQ(scoredSeconds(0), 1);
    EXPECT_EQ(scoredSeconds(999), 1);
    EXPECT_EQ(matchScore(areaAndCatches(622, 273, 2), 400), 447 * 32 * 2);
}

TEST(Score, WholeDaysOfTheSpanAreDropped)
{
    EXPECT_EQ(scoredSeconds(86'400'000 + 5'000), 5);
    // Exactly one day: no seconds left, counted as one.
    EXPECT_EQ(scoredSeconds(86'400'000), 1);
}

TEST(Score, HoursMinutesAndSecondsOfTheSpanAllCount)
{
    struct Case {
        std::int64_t elapsedMs;
        std::int32_t seconds;
    };
    const Case cases[] = {
        {59'999, 59},
        {60'000 + 5'000, 65},
        {3'600'000 + 5'000, 3'605},          // 1 h 0 min 5 s
        {2 * 3'600'000 + 61'000, 7'261},     // 2 h 1 min 1 s
        {86'400'000 - 1, 86'399},            // the last second of a day
        {2 * 86'400'000 + 3'600'000, 3'600}, // whole days dropped, the hour kept
    };
    for (const Case &c : cases)
        EXPECT_EQ(scoredSeconds(c.elapsedMs), c.seconds) << c.elapsedMs;
    // 1 h 0 min 5 s of play, 4 caught: 447 x 32 x 4 / 3605.
    EXPECT_EQ(matchScore(areaAndCatches(622, 273, 4), 3'605'000), 447 * 32 * 4 / 3'605);
}

TEST(Score, HugeAreasAreComputedExactlyAndClampedTo32Bits)
{
    MatchState s = stateWithArea(
        std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max());
    s.tally.caughtCount = 1000;
    EXPECT_EQ(matchScore(s, 1000), std::numeric_limits<std::int32_t>::max());
    // An area that only overflows in 32 bits: (2^30 + 2^30) / 2 x 32 / 64 s.
    MatchState t = stateWithArea(0, 0, 1 << 30, 1 << 30);
    t.tally.caughtCount = 1;
    EXPECT_EQ(matchScore(t, 64'000), std::int32_t((std::int64_t(1) << 30) * 32 / 64));
    // An inverted area (possible from the editor) gives a negative score, clamped.
    MatchState u = stateWithArea(std::numeric_limits<std::int32_t>::max(), 0,
                                 std::numeric_limits<std::int32_t>::min(), 0);
    u.tally.caughtCount = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(matchScore(u, 1000), std::numeric_limits<std::int32_t>::min());
}

} // namespace
} // namespace equilo::test
