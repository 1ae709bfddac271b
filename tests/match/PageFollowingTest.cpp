// The page following the player: one step a tick, except where a close zoom
// would step the player past the opposite edge; then he is centred.
#include "match/PageFollowing.h"
#include "MatchFixture.h"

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
