// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/WorldTestSupport.h"

#include "world/GrenadeSlots.h"
#include "world/MatchState.h"

#include <gtest/gtest.h>

#include <climits>

namespace equilo {
namespace {

// Checks the arithmetic that MatchState and its parts rely on: converting between world and view
// coordinates, turning fixed-point edges into pixels, and limiting each list to the entries that
// exist. The conversion tests set the page and zoom in the state's view and then send a point to
// the view and back, with the rounding of both steps written into the expected values. The
// remaining tests cover a subject's initial values and the setup of grenade slots, including a
// level that has none.
struct ConversionCase {
    int zoom;
    int world; // x and y alike
    int view;  // worldToView(world)
    int back;  // viewToWorld(view)
};

// Page (400, 200); the second coordinate is the first shifted by -200 so both
// axes see the same offsets from their page.
TEST(MatchStateTest, ConversionsTruncateTowardsZeroAtEveryZoom)
{
    // The expected values follow from view = (world - page) * 2 / zoom and world = view * zoom / 2
    // + page, each division cut towards zero. At zoom 3, world -100 gives -1000 / 3 = -333, and
    // back -999 / 2 = -499, plus 400 = -99, so the round trip may be off by one.
    const ConversionCase cases[] = {
        {1, 399, -2, 399},      {2, 399, -1, 399},     {3, 399, 0, 400},     {4, 399, 0, 400},
        {1, 401, 2, 401},       {2, 401, 1, 401},      {3, 401, 0, 400},     {4, 401, 0, 400},
        {1, -100, -1000, -100}, {2, -100, -500, -100}, {3, -100, -333, -99}, {4, -100, -250, -100},
        {3, 402, 1, 401},       {4, 398, -1, 398},
    };
    MatchState state;
    state.view.pageX = 400;
    state.view.pageY = 200;
    for (const ConversionCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << " world " << c.world);
        state.view.zoom = c.zoom;
        const Point view = worldToView(state, c.world, c.world - 200);
        EXPECT_EQ(view.x, c.view);
        EXPECT_EQ(view.y, c.view);
        // The way back starts from the rounded view point, not from the original world point.
        const Point world = viewToWorld(state, view.x, view.y);
        EXPECT_EQ(world.x, c.back);
        EXPECT_EQ(world.y, c.back - 200);
    }
}

TEST(MatchStateTest, ViewToWorldAtZoomThreeAroundThePage)
{
    MatchState state;
    state.view.pageX = -400;
    state.view.pageY = -200;
    state.view.zoom = 3;
    // 1 * 3 / 2 is 1 and -1 * 3 / 2 is -1, so the results lie evenly around the page at -400.
    // Rounding down would give -402 for the second.
    EXPECT_EQ(viewToWorld(state, 1, 1).x, -399);
    EXPECT_EQ(viewToWorld(state, -1, -1).x, -401);
    EXPECT_EQ(viewToWorld(state, -1, -1).y, -201);
}

TEST(MatchStateTest, FixedPointGettersRoundTowardsMinusInfinity)
{
    // A pixel is 1024 fixed units and the getters round down: -1025 is just past -1 pixel and
    // gives -2, while 1023 is still pixel 0. INT32_MIN divides exactly into -2097152.
    Subject person;
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {-1, -1}, {-1024, -1}, {-1025, -2}, {1023, 0}, {1024, 1}, {INT32_MIN, -2097152},
    };
    for (const auto &[fixed, pixels] : cases) {
        person.fixLeft = person.fixTop = person.fixRight = person.fixBottom = fixed;
        EXPECT_EQ(person.currentLeft(), pixels) << fixed;
        EXPECT_EQ(person.currentTop(), pixels) << fixed;
        EXPECT_EQ(person.currentRight(), pixels) << fixed;
        EXPECT_EQ(person.currentBottom(), pixels) << fixed;
    }
    // Setting an edge stores -3 * 1024 = -3072 and also updates the seen position.
    person.setLeft(-3);
    EXPECT_EQ(person.fixLeft, -3072);
    EXPECT_EQ(person.seenLeft, -3);
    EXPECT_EQ(person.currentLeft(), -3);
}

TEST(MatchStateTest, ConstructedSubjectHasTheDefaultRectangle)
{
    // Nothing is assigned to this const object, so the values below come from the type's own
    // defaults.
    const Subject person;
    EXPECT_EQ(person.currentLeft(), 0);
    EXPECT_EQ(person.currentTop(), 0);
    EXPECT_EQ(person.currentRight(), 9);
    EXPECT_EQ(person.currentBottom(), 9);
    EXPECT_EQ(person.kind, SubjectKind::RedCircle);
    EXPECT_TRUE(person.active);
}

TEST(MatchStateTest, EachListInUseIsItsCountWithinWhatTheVectorHolds)
{
    struct Case {
        std::int32_t count;
        std::size_t expected;
    };
    // The storage holds three entries. A negative count must give an empty list rather than turn
    // into a huge unsigned size, and a count above three must stop at three.
    const Case cases[] = {{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {4, 3}, {INT32_MAX, 3}};
    for (const Case &c : cases) {
        LevelContent level;
        level.subjectStorage.resize(3);
        level.obstacleStorage.resize(3);
        level.decorationStorage.resize(3);
        level.grenadeSlotStorage.resize(3);
        level.subjectCount = level.obstacleCount = level.decorationCount = level.grenadeSlotCount =
            c.count;
        // Access through a const reference selects the const overloads, which have to apply the
        // same limits.
        const LevelContent &seen = level;
        EXPECT_EQ(level.subjects().size(), c.expected) << c.count;
        EXPECT_EQ(seen.subjects().size(), c.expected) << c.count;
        EXPECT_EQ(level.obstacles().size(), c.expected) << c.count;
        EXPECT_EQ(seen.obstacles().size(), c.expected) << c.count;
        EXPECT_EQ(level.decorations().size(), c.expected) << c.count;
        EXPECT_EQ(seen.decorations().size(), c.expected) << c.count;
        EXPECT_EQ(level.grenadeSlots().size(), c.expected) << c.count;
        EXPECT_EQ(seen.grenadeSlots().size(), c.expected) << c.count;
        // The list must refer to the storage itself, not to a copy.
        EXPECT_EQ(level.subjects().data(), level.subjectStorage.data());
    }
}

TEST(MatchStateTest, SetupArmsGivesBothSlotsPictureSizeAndRadiusButNotStock)
{
    MatchState state;
    // Three slots, because only the first two are to be set up; the third shows that the setup
    // stops there. Position and stock get values beforehand so that any overwriting is seen.
    state.level.grenadeSlotStorage.assign(3, GrenadeSlot{});
    for (GrenadeSlot &slot : state.level.grenadeSlotStorage) {
        slot.x = 7;
        slot.y = 8;
        slot.stock = 5;
    }
    setupGrenadeSlots(state);
    for (std::size_t i = 0; i < 2; ++i) {
        const GrenadeSlot &slot = state.level.grenadeSlotStorage[i];
        EXPECT_TRUE(testing::drawnWithCharge(slot));
        EXPECT_EQ(slot.width, 16);
        EXPECT_EQ(slot.height, 16);
        EXPECT_EQ(slot.blastRadius, 64);
        EXPECT_EQ(slot.x, 7);
        EXPECT_EQ(slot.y, 8);
        EXPECT_EQ(slot.stock, 5);
    }
    EXPECT_FALSE(testing::drawnWithCharge(state.level.grenadeSlotStorage[2]));

    MatchState none; // no slots: nothing to set up, nothing touched
    setupGrenadeSlots(none);
    EXPECT_TRUE(none.level.grenadeSlotStorage.empty());
}

} // namespace
} // namespace equilo
