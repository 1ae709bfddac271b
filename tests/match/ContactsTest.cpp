// SPDX-License-Identifier: GPL-3.0-or-later
// The contact pass: which overlaps count, which component turns, and how far
// the corrective move carries the subject.
#include "match/Contacts.h"
#include "EventLog.h"
#include "match/Motion.h"
#include "tests/support/MatchFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace equilo::test {
namespace {

struct ContactCase {
    const char *name;
    Subject mover;                // index 0 unless it is a red circle (then index 1)
    std::optional<Subject> other; // another subject
    std::optional<Obstacle> wall; // an obstacle
    std::int32_t expectedVx;
    std::int32_t expectedVy;
    std::int32_t correctiveMs; // total corrective motion at the new velocity
};

Subject inactive(Subject p)
{
    p.active = false;
    return p;
}

// Area (0, 0, 1000, 1000) unless a case leaves it; mover 32 x 32 at (100, 100)
// unless stated.
const ContactCase kCases[] = {
    {"edges only touching",
     subjectAt(SubjectKind::Policeman, 100, 100, 5, 5),
     subjectAt(SubjectKind::YellowEllipse, 132, 110),
     {},
     5,
     5,
     0},
    {"identical boxes",
     subjectAt(SubjectKind::Policeman, 100, 100, 5, 5),
     subjectAt(SubjectKind::YellowEllipse, 100, 100),
     {},
     5,
     5,
     0},
    {"thin obstacle between left and right edges",
     subjectAt(SubjectKind::Policeman, 100, 100, 5, 5),
     {},
     obstacle(110, 90, 120, 140),
     5,
     5,
     0},
    {"low obstacle between top and bottom edges",
     subjectAt(SubjectKind::Policeman, 100, 100, 5, 5),
     {},
     obstacle(90, 110, 140, 120),
     5,
     5,
     0},
    {"equal depths turn the vertical component",
     subjectAt(SubjectKind::Policeman, 100, 100, 5, 5),
     subjectAt(SubjectKind::YellowEllipse, 120, 120),
     {},
     5,
     -5,
     100},
    {"shallower horizontal overlap turns vx away",
     subjectAt(SubjectKind::Policeman, 100, 100, 5, 5),
     subjectAt(SubjectKind::YellowEllipse, 125, 110),
     {},
     -5,
     5,
     100},
    {"left edge inside turns vx rightwards",
     subjectAt(SubjectKind::Policeman, 100, 100, -5, 5),
     subjectAt(SubjectKind::YellowEllipse, 80, 110),
     {},
     5,
     5,
     100},
    {"top edge inside turns vy downwards",
     subjectAt(SubjectKind::Policeman, 100, 100, 5, -5),
     subjectAt(SubjectKind::YellowEllipse, 110, 80),
     {},
     5,
     5,
     100},
    {"a zero component stays zero",
     subjectAt(SubjectKind::Policeman, 100, 100, 0, 7),
     subjectAt(SubjectKind::YellowEllipse, 120, 110),
     {},
     0,
     7,
     100},
    {"red circle jumps back 200 ms from a subject",
     subjectAt(SubjectKind::RedCircle, 100, 100, 5, 5),
     subjectAt(SubjectKind::YellowEllipse, 125, 110),
     {},
     -5,
     5,
     200},
    {"green square jumps back 100 ms from a subject",
     subjectAt(SubjectKind::GreenSquare, 100, 100, 5, 5),
     subjectAt(SubjectKind::YellowEllipse, 125, 110),
     {},
     -5,
     5,
     100},
    {"every kind jumps back 50 ms from an obstacle",
     subjectAt(SubjectKind::RedCircle, 100, 100, 5, 5),
     {},
     obstacle(125, 110, 157, 142),
     -5,
     5,
     50},
    {"a subject out of play blocks nobody",
     subjectAt(SubjectKind::Policeman, 100, 100, 5, 5),
     inactive(subjectAt(SubjectKind::YellowEllipse, 125, 110)),
     {},
     5,
     5,
     0},
    {"a mover out of play still bounces",
     inactive(subjectAt(SubjectKind::YellowEllipse, 100, 100, 5, 5)),
     subjectAt(SubjectKind::GreenSquare, 125, 110),
     {},
     -5,
     5,
     100},
    {"outside on the left: only the outward component turns",
     subjectAt(SubjectKind::YellowEllipse, -5, 100, -3, 4),
     {},
     {},
     3,
     4,
     200},
    {"outside but already heading back",
     subjectAt(SubjectKind::YellowEllipse, -5, 100, 3, -4),
     {},
     {},
     3,
     -4,
     200},
    {"outside at the bottom right corner",
     subjectAt(SubjectKind::RedCircle, 980, 990, 2, 2),
     {},
     {},
     -2,
     -2,
     200},
};

class ContactPass : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactPass, TurnsAndCorrectsAsTheRulesSay)
{
    const ContactCase &c = GetParam();
    MatchState state = stateWithArea(0, 0, 1000, 1000);
    // The player is always subject 0; a non-player mover sits behind a
    // far-away player so that no capture rule runs.
    int moverIndex = 0;
    if (c.mover.kind != SubjectKind::Policeman) {
        addSubject(state, subjectAt(SubjectKind::Policeman, 600, 600));
        moverIndex = 1;
    }
    addSubject(state, c.mover);
    if (c.other)
        addSubject(state, *c.other);
    if (c.wall)
        addObstacle(state, *c.wall);

    EventLog events;
    const Subject before = state.level.subjectStorage[std::size_t(moverIndex)];
    resolveContacts(state, moverIndex, kTimerIntervalMs, events);
    const Subject &after = state.level.subjectStorage[std::size_t(moverIndex)];

    EXPECT_EQ(after.vx, c.expectedVx);
    EXPECT_EQ(after.vy, c.expectedVy);
    EXPECT_EQ(after.fixLeft, before.fixLeft + c.correctiveMs * c.expectedVx);
    EXPECT_EQ(after.fixTop, before.fixTop + c.correctiveMs * c.expectedVy);
    EXPECT_EQ(after.fixRight - after.fixLeft, before.fixRight - before.fixLeft);
    // A corrective move keeps the snapshot.
    EXPECT_EQ(after.seenLeft, before.seenLeft);
    EXPECT_TRUE(events.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactPass, ::testing::ValuesIn(kCases),
                         [](const auto &param) { return testNameOf(param.param.name); });

TEST(ContactPassSequence, EachContactMovesAgainAndLaterTestsSeeTheNewPlace)
{
    // Subject, then obstacle: two corrective moves (100 ms, then 50 ms).
    MatchState state = stateWithArea(0, 0, 1000, 1000);
    addSubject(state, subjectAt(SubjectKind::Policeman, 100, 100, 10, 10));
    addSubject(state, subjectAt(SubjectKind::YellowEllipse, 125, 110)); // dX 7 < dY 22: vx -> -10
    addObstacle(state, obstacle(110, 125, 150, 200)); // after the first move: dY 6 < dX
    EventLog events;
    resolveContacts(state, 0, kTimerIntervalMs, events);
    const Subject &p = state.level.subjectStorage[0];
    // First move: x -1000, y +1000 -> box (99, 100)..(131, 132) in pixels
    // (fixed 101400, 103400). Obstacle: leftIn 110<99? no; rightIn 110<131<150;
    // bottomIn 125<132<200: dX = 131-110 = 21, dY = 132-125 = 7 -> vy = -10,
    // then 50 ms: x -500, y -500.
    EXPECT_EQ(p.vx, -10);
    EXPECT_EQ(p.vy, -10);
    EXPECT_EQ(p.fixLeft, 100 * 1024 - 1000 - 500);
    EXPECT_EQ(p.fixTop, 100 * 1024 + 1000 - 500);
}

TEST(ContactPassSequence, TheOutsideTestIsMadeOnceBeforeTheOtherStages)
{
    // Inside at the start, pushed outside by an obstacle: no edge correction
    // in this pass.
    MatchState state = stateWithArea(0, 0, 1000, 1000);
    addSubject(state, subjectAt(SubjectKind::Policeman, 1, 100, 40, 0));
    addObstacle(state, obstacle(30, 90, 100, 150)); // rightIn: dX = 33 - 30 = 3 < dY = 42
    EventLog events;
    resolveContacts(state, 0, kTimerIntervalMs, events);
    const Subject &p = state.level.subjectStorage[0];
    EXPECT_EQ(p.vx, -40);
    EXPECT_EQ(p.fixLeft, 1 * 1024 - 50 * 40); // only the 50 ms obstacle move
    EXPECT_LT(p.currentLeft(), 0);            // now outside, left for the next tick
}

TEST(Motion, AMoveSnapshotsFirstAndACorrectiveMoveOnlyMoves)
{
    Subject p = subjectAt(SubjectKind::RedCircle, 10, 20, 3, -2);
    p.fixLeft += 700; // not yet at a whole pixel: the snapshot truncates
    move(p, 100);
    EXPECT_EQ(p.seenLeft, 10);
    EXPECT_EQ(p.seenTop, 20);
    EXPECT_EQ(p.seenRight, 42);
    EXPECT_EQ(p.seenBottom, 52);
    EXPECT_EQ(p.fixLeft, 10 * 1024 + 700 + 300);
    EXPECT_EQ(p.fixBottom, 52 * 1024 - 200);

    Subject q = subjectAt(SubjectKind::RedCircle, 10, 20, 3, -2);
    q.fixLeft += 2048; // two pixels on since the last snapshot
    correctiveMove(q, 200);
    EXPECT_EQ(q.seenLeft, 10) << "a corrective move keeps the snapshot";
    EXPECT_EQ(q.fixLeft, 12 * 1024 + 600);
    EXPECT_EQ(q.fixTop, 20 * 1024 - 400);
}

TEST(Motion, AbsurdVelocitiesWrapInsteadOfOverflowing)
{
    Subject p = subjectAt(SubjectKind::Policeman, 0, 0, INT32_MAX, INT32_MIN);
    move(p, 100);
    // 100 x INT32_MAX and 100 x INT32_MIN taken modulo 2^32.
    EXPECT_EQ(p.fixLeft, std::int32_t(std::uint32_t(100u * std::uint32_t(INT32_MAX))));
    EXPECT_EQ(p.fixTop, 0);

    MatchState state = stateWithArea(0, 0, 1000, 1000);
    addSubject(state, subjectAt(SubjectKind::Policeman, INT32_MAX >> 10, INT32_MIN >> 10, INT32_MIN,
                                INT32_MIN));
    addObstacle(state, obstacle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    EventLog events;
    resolveContacts(state, 0, kTimerIntervalMs, events); // must not be undefined
    EXPECT_EQ(state.level.subjectStorage[0].vx, INT32_MIN) << "|INT32_MIN| wraps to itself";
}

} // namespace
} // namespace equilo::test
