// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a tick on their own: what they report, in which order, and
// how the tick ends the match.
#include "match/MatchTick.h"
#include "EventLog.h"
#include "match/ContactIndex.h"
#include "tests/support/MatchFixture.h"
#include "world/GrenadeSlots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace equilo::test {
namespace {

struct RulesOnly {
    MatchState state = stateWithArea(0, 0, 3000, 1000);
    ContactIndex contacts;
    EventLog seen;

    RulesOnly()
    {
        state.view.viewLeft = 5;
        state.view.viewTop = 100;
        state.view.viewRight = 627;
        state.view.viewBottom = 373;
        state.view.zoom = 2;
        GrenadeSlot slot;
        slot.width = kGrenadeSize;
        slot.height = kGrenadeSize;
        slot.blastRadius = kBlastRadius;
        slot.stock = 3;
        state.level.grenadeSlotStorage = {slot, slot};
        state.level.grenadeSlotCount = 2;
        addSubject(state, subjectAt(SubjectKind::Policeman, 300, 100));
        // Within the blast of a charge laid at the player's feet.
        addSubject(state, subjectAt(SubjectKind::RedCircle, 340, 100));
        addSubject(state, subjectAt(SubjectKind::RedCircle, 1000, 250, 100, 0));
        state.tally.redCircleTotal = 2;
    }
    bool tick() { return runMatchTick(state, contacts, seen); }
};

TEST(MatchTick, TheRulesReportEachChangeAsItHappensAndDrawNothingThemselves)
{
    RulesOnly run;
    run.state.grenade.grenadeRequest = true;
    EXPECT_FALSE(run.tick());
    // Nobody moves on the first tick; the charge lies where the player stands.
    EXPECT_EQ(run.seen.take(), (Events{"laid 300,100", "settled"}));

    run.state.level.subjectStorage[0].setLeft(500); // walked away from the charge
    run.state.level.subjectStorage[0].setTop(100);
    run.state.grenade.grenadeRequest = true;
    run.state.run.zoomOutRequest = true;
    EXPECT_FALSE(run.tick());
    EXPECT_EQ(run.state.view.zoom, 3);
    EXPECT_EQ(run.seen.take(), (Events{"zoom", "move 0", "move 1", "move 2", "off 300,100", "settled"}));
    EXPECT_EQ(run.state.tally.caughtCount, 1);
    EXPECT_TRUE(run.state.grenade.blastPending);
    // A move goes from where the subject stood to where it stands now.
    const SubjectMove &walker = run.seen.moves.back();
    EXPECT_EQ(walker.index, 2);
    EXPECT_EQ(walker.fromLeft, 1000);
    EXPECT_EQ(walker.toLeft, run.state.level.subjectStorage[2].currentLeft());
    EXPECT_GT(walker.toLeft, walker.fromLeft);

    run.state.level.subjectStorage[0].setLeft(1400); // far past the view's right edge
    EXPECT_FALSE(run.tick());
    EXPECT_EQ(run.seen.take(), (Events{"move 0", "move 1", "move 2", "blast over", "settled", "page"}));
    EXPECT_FALSE(run.state.grenade.blastPending);
    EXPECT_FALSE(run.state.tally.matchOver);
}

TEST(MatchTick, TheTickThatEndsTheMatchSetsTheOutcome)
{
    struct Case {
        const char *name;
        bool selfBlown, tribunal;
        MatchResult result;
    };
    const Case cases[] = {
        {"every red circle caught", false, false, MatchResult::Victory},
        {"someone who may not be killed", false, true, MatchResult::Tribunal},
        {"the player blew himself up", true, true, MatchResult::Defeat},
    };
    for (const Case &c : cases) {
        RulesOnly run;
        run.state.tally.caughtCount = c.selfBlown || c.tribunal ? 0 : 2;
        run.state.tally.selfBlown = c.selfBlown;
        run.state.tally.tribunalFlag = c.tribunal;
        EXPECT_TRUE(run.tick()) << c.name;
        EXPECT_TRUE(run.state.tally.matchOver) << c.name;
        EXPECT_EQ(run.state.tally.result, c.result) << c.name;
        const Events seen = run.seen.take();
        ASSERT_FALSE(seen.empty()) << c.name;
        EXPECT_EQ(seen.back(), "ended " + std::to_string(storedMatchResult(c.result))) << c.name;
    }
    RulesOnly goesOn;
    EXPECT_FALSE(goesOn.tick());
    EXPECT_FALSE(goesOn.state.tally.matchOver);
    EXPECT_EQ(goesOn.state.tally.result, MatchResult::None);
    EXPECT_EQ(goesOn.seen.take(), (Events{"settled"}));
}

} // namespace
} // namespace equilo::test
