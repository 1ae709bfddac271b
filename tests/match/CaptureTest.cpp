// SPDX-License-Identifier: GPL-3.0-or-later
// The capture rule inside the player's contact pass, and what it leaves alone.
#include "EventLog.h"
#include "match/Contacts.h"
#include "match/Motion.h"
#include "tests/support/MatchFixture.h"

#include <gtest/gtest.h>

namespace equilo::test {
namespace {

TEST(Capture, TwoRedCirclesTouchedInOnePassAreBothCaughtInIndexOrder)
{
    MatchState state = stateWithArea(0, 0, 1000, 1000);
    state.tally.redCircleTotal = 2;
    addSubject(state, subjectAt(SubjectKind::Policeman, 100, 100, 5, 0));
    addSubject(state, subjectAt(SubjectKind::RedCircle, 125, 110)); // dX 7 < dY 22: vx -> -5
    // After the corrective move the player's box is (99..131, 100..132):
    // still overlapping this one on the left.
    addSubject(state, subjectAt(SubjectKind::RedCircle, 80, 105)); // dX 13 < dY 27: vx -> +5
    EventLog events;
    resolveContacts(state, 0, kTimerIntervalMs, events);
    EXPECT_EQ(state.tally.caughtCount, 2);
    EXPECT_FALSE(state.level.subjectStorage[1].active);
    EXPECT_FALSE(state.level.subjectStorage[2].active);
    EXPECT_EQ(events.take(), (Events{"caught 1", "caught 2"}));
    // He bounced off both, the second time back to the right.
    EXPECT_EQ(state.level.subjectStorage[0].vx, 5);
}

TEST(Capture, ACircleRunningIntoAStandingPlayerOnlyBouncesAway)
{
    MatchState state = stateWithArea(0, 0, 1000, 1000);
    addSubject(state, subjectAt(SubjectKind::Policeman, 100, 100));
    addSubject(state, subjectAt(SubjectKind::RedCircle, 125, 110, -40, 0));
    EventLog events;
    resolveContacts(state, 1, kTimerIntervalMs, events);
    EXPECT_EQ(state.tally.caughtCount, 0);
    EXPECT_TRUE(state.level.subjectStorage[1].active);
    EXPECT_TRUE(events.take().empty());
    // 200 ms at +40: 8000/1024 pixels, so its left edge reaches 132 and the
    // player's next pass finds the boxes only touching.
    EXPECT_EQ(state.level.subjectStorage[1].vx, 40);
    EXPECT_EQ(state.level.subjectStorage[1].currentLeft(), 132);
    resolveContacts(state, 0, kTimerIntervalMs, events);
    EXPECT_EQ(state.tally.caughtCount, 0);
}

TEST(Capture, ACaughtCircleIsNotCaughtAgainAndBlocksNobody)
{
    MatchState state = stateWithArea(0, 0, 1000, 1000);
    addSubject(state, subjectAt(SubjectKind::Policeman, 100, 100, 5, 0));
    addSubject(state, subjectAt(SubjectKind::RedCircle, 125, 110));
    state.level.subjectStorage[1].active = false;
    state.tally.caughtCount = 1;
    EventLog events;
    resolveContacts(state, 0, kTimerIntervalMs, events);
    EXPECT_EQ(state.tally.caughtCount, 1);
    EXPECT_EQ(state.level.subjectStorage[0].vx, 5);
    EXPECT_TRUE(events.take().empty());
}

TEST(Capture, OnlyThePlayersPassCaptures)
{
    // A yellow ellipse running into a red circle bounces; nobody is caught.
    MatchState state = stateWithArea(0, 0, 1000, 1000);
    addSubject(state, subjectAt(SubjectKind::Policeman, 600, 600));
    addSubject(state, subjectAt(SubjectKind::YellowEllipse, 100, 100, 5, 0));
    addSubject(state, subjectAt(SubjectKind::RedCircle, 125, 110));
    EventLog events;
    resolveContacts(state, 1, kTimerIntervalMs, events);
    EXPECT_EQ(state.tally.caughtCount, 0);
    EXPECT_TRUE(state.level.subjectStorage[2].active);
    EXPECT_EQ(state.level.subjectStorage[1].vx, -5);
    EXPECT_TRUE(events.take().empty());
}

TEST(Capture, TheTouchHurtsAGreenSquareInPlayAndLeavesTheOthersAlone)
{
    struct Case {
        SubjectKind kind;
        bool active;
        Events expected;
    };
    const Case cases[] = {
        {SubjectKind::GreenSquare, true, {"hurt 1"}},
        {SubjectKind::GreenSquare, false, {}},
        {SubjectKind::YellowEllipse, true, {}},
        {SubjectKind::RedCircle, true, {"caught 1"}},
    };
    for (const Case &c : cases) {
        MatchState state = stateWithArea(0, 0, 1000, 1000);
        state.tally.redCircleTotal = 5;
        addSubject(state, subjectAt(SubjectKind::Policeman, 100, 100, 5, 0));
        addSubject(state, subjectAt(c.kind, 125, 110));
        state.level.subjectStorage[1].active = c.active;
        EventLog events;
        resolveContacts(state, 0, kTimerIntervalMs, events);
        EXPECT_EQ(events.take(), c.expected) << int(c.kind) << (c.active ? " in play" : " out of play");
        EXPECT_EQ(state.tally.caughtCount, c.kind == SubjectKind::RedCircle ? 1 : 0);
        EXPECT_EQ(state.level.subjectStorage[1].active, c.active && c.kind != SubjectKind::RedCircle);
    }
}

} // namespace
} // namespace equilo::test
