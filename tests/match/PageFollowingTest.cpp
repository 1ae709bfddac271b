// SPDX-License-Identifier: GPL-3.0-or-later
// The page following the player: one step a tick, except where a close zoom
// would step the player past the opposite edge; then he is centred.
#include "match/PageFollowing.h"
#include "tests/support/MatchFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace equilo::test {
namespace {

TEST(PageFollowing, StepsOrCentresOnOneAxis)
{
    const struct {
        const char *description;
        std::int32_t page, centre, viewCentre, extent, step, zoom, expected;
    } cases[] = {
        // zoom 1, centre x 311 at page 0 reads 622: stepping to 400 would
        // read -178, past the left edge; 311 - (622 x 1 / 2) / 2 = 156.
        {"worked example at zoom 1", 0, 311, 622, 622, 400, 1, 156},
        {"leftwards at zoom 1", 400, 380, -40, 622, 400, 1, 380 - 155},
        {"downwards at zoom 1 (odd height)", 0, 150, 300, 273, 200, 1, 150 - 136 / 2},
        {"upwards at zoom 1", 200, 190, -20, 273, 200, 1, 190 - 68},
        {"inside the view", 0, 100, 200, 622, 400, 1, 0},
        {"on the first pixel past -16", 400, 392, -16, 622, 400, 1, 400},
        {"zoom 2: the ordinary step", 0, 625, 625, 622, 400, 2, 400},
        {"zoom 2: far away, one step a tick", 0, 3000, 3000, 622, 400, 2, 400},
        {"zoom 1: far away, one step a tick", 0, 2000, 4000, 622, 400, 1, 400},
        {"zoom 1: far away above, one step a tick", 0, -900, -1800, 273, 200, 1, -200},
        {"zoom 3: the view is wider than the step", 0, 950, 633, 622, 400, 3, 400},
        // Stepping right at zoom 1 lands the centre at 2 x (centre - 400):
        // from -16 to -1 it is still in the view, so the step stands.
        {"rightwards at zoom 1, landing at -10", 0, 395, 790, 622, 400, 1, 400},
        {"rightwards at zoom 1, landing at -16", 0, 392, 784, 622, 400, 1, 400},
        {"rightwards at zoom 1, landing at -18: centred", 0, 391, 782, 622, 400, 1, 391 - 155},
    };
    for (const auto &c : cases)
        EXPECT_EQ(followOnAxis(c.page, c.centre, c.viewCentre, c.extent, c.step, c.zoom), c.expected)
            << c.description;
}

TEST(PageFollowing, FarCoordinatesWrapInsteadOfOverflowing)
{
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
    // zoom 2: a wrapped centre 700 pixels right of a page near the largest
    // value; the step wraps like every other 32-bit position.
    EXPECT_EQ(followOnAxis(top - 100, bottom + 600, 700, 622, 400, 2), bottom + 299);
    // zoom 1: the step would wrap past the centre; centring does not overflow.
    EXPECT_EQ(followOnAxis(top - 321, top - 10, 622, 622, 400, 1), top - 165);
}

// Player box at (295, 100) in a large area, at zoom 1.
} // namespace
} // namespace equilo::test
