// SPDX-License-Identifier: GPL-3.0-or-later
// Laying and setting off charges, and who the blast takes out of play.
#include "match/Grenades.h"
#include "EventLog.h"
#include "tests/support/MatchFixture.h"
#include "world/GrenadeSlots.h"

#include <gtest/gtest.h>

namespace equilo::test {
namespace {

// Checks that one action call lays a charge or sets off the one already lying, and whom the blast
// reaches. The helper gives a 1000 x 1000 area with two equal slots and no subjects; each test
// adds its own, the player first because he is read back as index 0. Some tests call grenadeAction
// twice, to lay and then set off, while others hand a slot straight to blastHits or blastTest.
MatchState stateWithSlot(std::int32_t stock)
{
    MatchState state = stateWithArea(0, 0, 1000, 1000);
    GrenadeSlot slot;
    slot.width = kGrenadeSize;
    slot.height = kGrenadeSize;
    slot.blastRadius = kBlastRadius;
    slot.stock = stock;
    state.level.grenadeSlotStorage = {slot, slot};
    state.level.grenadeSlotCount = 2;
    return state;
}

TEST(Grenades, WithAnEmptyStockSpaceDoesNothingButALaidChargeStillGoesOff)
{
    MatchState state = stateWithSlot(0);
    addSubject(state, subjectAt(SubjectKind::Policeman, 300, 300));
    EventLog events;
    grenadeAction(state, 300, 300, events);
    EXPECT_FALSE(state.grenade.grenadePlaced);
    EXPECT_EQ(state.level.grenadeSlotStorage[0].stock, 0);
    EXPECT_TRUE(events.take().empty());

    state.level.grenadeSlotStorage[0].stock = 1;
    grenadeAction(state, 300, 300, events);
    EXPECT_TRUE(state.grenade.grenadePlaced);
    EXPECT_EQ(state.level.grenadeSlotStorage[0].stock, 0);
    EXPECT_EQ(state.level.grenadeSlotStorage[0].x, 300);
    EXPECT_EQ(state.level.grenadeSlotStorage[0].y, 300);
    state.level.subjectStorage[0].setLeft(500); // walked away
    // The log still reads "off 300,300" although this call passes 500: the slot keeps the place
    // where the charge was laid.
    grenadeAction(state, 500, 300, events);
    EXPECT_FALSE(state.grenade.grenadePlaced);
    EXPECT_TRUE(state.grenade.blastPending);
    EXPECT_EQ(events.take(), (Events{"laid 300,300", "off 300,300"}));
    EXPECT_FALSE(state.tally.selfBlown);
}

TEST(Grenades, SettingOffAChargeWhereItWasLaidKillsThePlayer)
{
    MatchState state = stateWithSlot(4);
    addSubject(state, subjectAt(SubjectKind::Policeman, 300, 300));
    EventLog events;
    grenadeAction(state, 300, 300, events);
    // The centres are 316 and 308 on both axes, only 8 apart, so the player is hit.
    grenadeAction(state, 300, 300, events);
    EXPECT_EQ(events.take(), (Events{"laid 300,300", "off 300,300", "player blown"}));
    EXPECT_FALSE(state.level.subjectStorage[0].active);
    EXPECT_TRUE(state.tally.selfBlown);
    EXPECT_TRUE(state.tally.tribunalFlag);
}

// On each axis the centres are dx + 8 or dy + 8 apart: 55 gives 63 and is hit, 56 gives 64 and is
// spared, -71 gives -63 and is hit.
struct BlastCase {
    const char *name;
    SubjectKind kind;
    std::int32_t dx, dy; // subject's top-left relative to the charge's
    bool hit;
};

// The charge's centre is its corner + 8, a subject's is its corner + 16: a
// subject is safe from 56 to the right/below and from 72 to the left/above.
const BlastCase kBlastCases[] = {
    {"same place", SubjectKind::YellowEllipse, 0, 0, true},
    {"56 right is safe", SubjectKind::YellowEllipse, 56, 0, false},
    {"55 right is hit", SubjectKind::YellowEllipse, 55, 0, true},
    {"72 left is safe", SubjectKind::YellowEllipse, -72, 0, false},
    {"71 left is hit", SubjectKind::YellowEllipse, -71, 0, true},
    {"56 below is safe", SubjectKind::YellowEllipse, 0, 56, false},
    {"71 above is hit", SubjectKind::YellowEllipse, 0, -71, true},
    {"exactly the radius away is spared", SubjectKind::YellowEllipse, 56, 55, false},
    {"one short of the radius on both axes", SubjectKind::YellowEllipse, 55, -71, true},
};

class Blast : public ::testing::TestWithParam<BlastCase> {};

// Both axes must be inside: (56, 55) is spared for its 64 on x alone, while (55, -71) is hit with
// 63 on both, though it lies about 89 away in a straight line.
TEST_P(Blast, HitsOnlyStrictlyInsideTheSquare)
{
    const BlastCase &c = GetParam();
    GrenadeSlot slot;
    slot.x = 400;
    slot.y = 400;
    slot.width = slot.height = kGrenadeSize;
    slot.blastRadius = kBlastRadius;
    EXPECT_EQ(blastHits(subjectAt(c.kind, 400 + c.dx, 400 + c.dy), slot), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Distances, Blast, ::testing::ValuesIn(kBlastCases),
                         [](const auto &param) { return testNameOf(param.param.name); });

TEST(Grenades, TheBlastCountsRedCirclesAndBringsTheTribunalForGreenSquares)
{
    MatchState state = stateWithSlot(4);
    addSubject(state, subjectAt(SubjectKind::Policeman, 200, 400)); // far: spared
    addSubject(state, subjectAt(SubjectKind::RedCircle, 410, 400)); // hit, counted
    // Its centre is 2 and 28 from the charge's, well inside, so only the cleared active flag keeps
    // it out of the count.
    addSubject(state, subjectAt(SubjectKind::RedCircle, 390, 420)); // out of play already
    state.level.subjectStorage[2].active = false;
    addSubject(state, subjectAt(SubjectKind::YellowEllipse, 400, 380)); // hit, no counter
    addSubject(state, subjectAt(SubjectKind::RedCircle, 520, 400));     // far: spared
    // Starting from 1 shows that the blast adds to the count instead of setting it.
    state.tally.caughtCount = 1;
    GrenadeSlot &slot = state.level.grenadeSlotStorage[0];
    slot.x = 400;
    slot.y = 400;
    EventLog events;
    blastTest(state, slot, events);
    EXPECT_EQ(state.tally.caughtCount, 2);
    EXPECT_FALSE(state.level.subjectStorage[1].active);
    EXPECT_FALSE(state.level.subjectStorage[3].active);
    EXPECT_TRUE(state.level.subjectStorage[4].active);
    EXPECT_TRUE(state.level.subjectStorage[0].active);
    EXPECT_FALSE(state.tally.tribunalFlag);
    EXPECT_FALSE(state.tally.selfBlown);

    // The second blast meets the red circle from the first again, now inactive, so the count must
    // stay at 2.
    addSubject(state, subjectAt(SubjectKind::GreenSquare, 400, 400));
    blastTest(state, slot, events);
    EXPECT_TRUE(state.tally.tribunalFlag);
    EXPECT_FALSE(state.tally.selfBlown);
    EXPECT_EQ(state.tally.caughtCount, 2) << "nobody is counted twice";
    EXPECT_TRUE(events.take().empty()) << "the blast's catches are no touch, and the player is spared";
}

} // namespace
} // namespace equilo::test
