// SPDX-License-Identifier: GPL-3.0-or-later
// The indexed contact pass against the plain scan: generated towns (dense and
// sparse, overlapping and huge obstacles, subjects outside the area, absurd
// velocities, subjects too large for the grid's cells, piles of obstacles
// with subjects inside them, packed crowds) played for a few hundred ticks
// both ways, compared tick by tick.
#include "EventLog.h"
#include "PlainContactPass.h"
#include "match/Contacts.h"
#include "match/Motion.h"
#include "tests/support/MatchFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

namespace equilo::test {
namespace {

// Each table row feeds a generator that builds a random match state, which is then copied so that
// the indexed pass and the plain scan start from the same town. Both copies go through the same
// loop: move one subject, resolve its contacts, go on to the next, and compare everything at the
// end of the tick. The generator then disturbs both copies with the same values, drawn from the
// stream that built the town, so the order of draws is part of what a seed means. A last test
// carries one index from one town to another.
struct Town {
    const char *name;
    int obstacles;
    int subjects;
    int side; // the area is side x side, from (areaOrigin, areaOrigin)
    int areaOrigin;
    int outsidePercent; // subjects placed beyond the area
    int hugePercent;    // obstacles far larger than any picture, or inverted
    int absurdPercent;  // subjects with wrapping velocities or far-away places
    int ticks;
    bool obstaclesBeyond = false; // every obstacle right of the area
    int giantPercent = 0;         // subjects whose box spans hundreds of grid cells
    // Piles: obstacles heaped on a few spots (on and off the lines between
    // grid cells), with subjects inside them, some at rest.
    int piles = 0;
    // Piled obstacles come on top of the scattered ones: 40 obstacles with 6 piles of 300 make
    // 1,840 in all.
    int pileSize = 0;
    int insidePercent = 0; // subjects placed inside a pile
    int restPercent = 0;   // subjects at rest
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Town's namespace;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const Town &town, std::ostream *out) { *out << town.name; }

// Rows are positional, so a field inserted before the last one used shifts the values after it. A
// row needs at least two subjects, because disturb() draws from 1 to subjects - 1.
const Town kTowns[] = {
    {"sparse", 600, 40, 6000, 0, 5, 0, 0, 300},
    {"dense crowd", 5, 300, 600, 0, 0, 0, 0, 200},
    {"overlapping obstacles", 1000, 50, 900, -300, 10, 2, 0, 200},
    {"subjects outside the area", 300, 80, 1500, 200, 50, 1, 0, 300},
    {"absurd velocities", 400, 60, 2000, 0, 10, 3, 30, 300},
    {"no obstacle in the area", 200, 30, 1000, 0, 0, 0, 0, 200, true},
    {"giants in a crowd", 20, 250, 1200, 0, 5, 0, 0, 200, false, 4},
    {"piles of obstacles", 40, 60, 4000, 0, 0, 0, 0, 200, false, 0, 6, 300, 60, 30},
    {"one pile with giants", 0, 40, 2000, 0, 0, 0, 0, 150, false, 5, 1, 1200, 70, 30},
    {"packed crowd", 3, 700, 260, 0, 0, 0, 0, 60, false, 0, 0, 0, 0, 10},
    {"packed crowd in piles", 0, 400, 300, 0, 0, 0, 0, 60, false, 0, 2, 150, 50, 10},
};

class TownGenerator {
public:
    TownGenerator(const Town &town, unsigned seed) : town_(town), random_(seed) {}

    // Adding or removing a draw changes everything drawn after it. The library's distribution and
    // the compiler's order of evaluating arguments also shape the town, so a seed is only
    // repeatable within one toolchain; the comparison doesn't mind, since both sides copy one
    // result.
    MatchState make()
    {
        const int lo = town_.areaOrigin, hi = town_.areaOrigin + town_.side;
        MatchState state = stateWithArea(lo, lo, hi, hi);
        for (int k = 0; k < town_.obstacles; ++k) {
            const int x = town_.obstaclesBeyond ? between(hi + 50, hi + 3000) : between(lo - 200, hi);
            const int y = between(lo - 200, hi);
            if (percent() < town_.hugePercent) {
                const int kind = between(0, 3);
                // Kinds 2 and 3 share the last branch, so about half the huge obstacles are large
                // boxes, a quarter span the whole 32-bit width and a quarter are inverted.
                if (kind == 0)
                    addObstacle(state, obstacle(INT32_MIN, y, INT32_MAX, y + 40));
                else if (kind == 1)
                    addObstacle(state, obstacle(x, y, x - 30, y + 30)); // inverted
                else
                    addObstacle(state, obstacle(x, y, x + between(2000, 40000), y + between(20, 5000)));
            } else {
                addObstacle(state, obstacle(x, y, x + between(8, 160), y + between(8, 160)));
            }
        }
        std::vector<std::pair<int, int>> spots;
        for (int n = 0; n < town_.piles; ++n) {
            // Half the piles lie across a line between cells of any size up
            // to 1,024 pixels.
            const int x = n % 2 ? between(lo, hi - 200) : (between(lo, hi - 200) | 1023) - 20;
            // Setting the low ten bits moves the draw to the last pixel before a multiple of
            // 1,024: 1500 becomes 2047, less 20 is 2027, and the pile's left edges, 1997 to 2057,
            // fall on both sides of 2048.
            const int y = n % 2 ? between(lo, hi - 200) : (between(lo, hi - 200) | 1023) - 20;
            spots.emplace_back(x, y);
            for (int k = 0; k < town_.pileSize; ++k) {
                const int left = x + between(-30, 30), top = y + between(-30, 30);
                addObstacle(state, obstacle(left, top, left + between(40, 160), top + between(40, 160)));
            }
        }
        for (int i = 0; i < town_.subjects; ++i) {
            // The margin only widens the range, so some of these subjects still land inside. For a
            // side of 1,500 it is 1,250 pixels each way.
            const int margin = percent() < town_.outsidePercent ? town_.side / 2 + 500 : 0;
            int x = between(lo - margin, hi - 32 + margin);
            int y = between(lo - margin, hi - 32 + margin);
            // Without piles the test stops at the first operand and draws nothing, which also
            // keeps the index below from being taken from an empty list.
            if (!spots.empty() && percent() < town_.insidePercent) {
                const auto &[spotX, spotY] = spots[std::size_t(between(0, int(spots.size()) - 1))];
                // Up to 40 pixels from the spot, a subject meets many of the pile's obstacles but
                // not necessarily all: one starting at -30 and 40 wide ends at +10, short of a
                // subject at +40.
                x = spotX + between(0, 40);
                y = spotY + between(0, 40);
            }
            // Slot 0 has to be the policeman, the one disturb() steers and never puts out of play.
            const SubjectKind kind = i == 0 ? SubjectKind::Policeman : SubjectKind(between(1, 3));
            const int speed = kind == SubjectKind::RedCircle ? 40 : 10;
            Subject p = subjectAt(kind, x, y, between(-speed, speed - 1), between(-speed, speed - 1));
            // A percentage of zero would fail the comparison anyway; checking it first saves the
            // draw, so towns without resting subjects keep their random sequence.
            if (town_.restPercent > 0 && percent() < town_.restPercent)
                p.vx = p.vy = 0;
            // This comes after the rest step, so absurd velocities win, and before the giant step,
            // because one of its cases rebuilds the subject and would lose an enlarged box.
            if (percent() < town_.absurdPercent)
                makeAbsurd(p);
            if (i > 0 && percent() < town_.giantPercent) {
                p.setRight(x + between(600, 1500));
                p.setBottom(y + between(600, 1500));
            }
            addSubject(state, p);
        }
        return state;
    }

    // Between ticks: steering, a blast putting a subject out of play.
    void disturb(MatchState &a, MatchState &b)
    {
        // Each value is drawn once and written to both copies; separate draws would make the towns
        // differ for reasons unrelated to the index.
        if (percent() < 20) {
            const int vx = between(-12, 12), vy = between(-12, 12);
            a.level.subjectStorage[0].vx = b.level.subjectStorage[0].vx = vx;
            a.level.subjectStorage[0].vy = b.level.subjectStorage[0].vy = vy;
        }
        if (percent() < 5) {
            const int i = between(1, town_.subjects - 1);
            a.level.subjectStorage[std::size_t(i)].active =
                b.level.subjectStorage[std::size_t(i)].active = false;
        }
    }

private:
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    // Gives 0 to 99, so "percent() < 5" holds for five values in a hundred, and "< 0" for none.
    int percent() { return between(0, 99); }

    void makeAbsurd(Subject &p)
    {
        switch (between(0, 3)) {
        case 0:
            // The lowest 32-bit value has no positive counterpart, so a bounce that reverses it
            // cannot get an ordinary result.
            p.vx = INT32_MIN;
            p.vy = between(INT32_MIN, INT32_MAX);
            break;
        case 1:
            p.vx = between(INT32_MIN, INT32_MAX);
            p.vy = INT32_MAX;
            break;
        case 2: {
            // At the end of the fixed-point range: the next moves wrap.
            const std::int32_t far = (INT32_MAX >> kFixedShift) - 40;
            // The velocity to the right is at least 1, so the subject heads for the end of the
            // range; a 32-pixel box starts with 8 pixels left.
            p = subjectAt(p.kind, far, between(-far, far), between(1, 900), between(-900, 900));
            break;
        }
        default:
            p.vx = between(-3'000'000, 3'000'000);
            p.vy = between(-3'000'000, 3'000'000);
            break;
        }
    }

    // A reference, so the town has to outlive the generator.
    const Town &town_;
    std::mt19937 random_;
};

// The ASSERT macros need a void function and return only from this one, so the caller has to check
// for a fatal failure itself.
void expectSameSubjects(const MatchState &indexed, const MatchState &scanned, int tick)
{
    for (std::size_t i = 0; i < scanned.level.subjectStorage.size(); ++i) {
        const Subject &a = indexed.level.subjectStorage[i];
        const Subject &b = scanned.level.subjectStorage[i];
        const bool same = a.fixLeft == b.fixLeft && a.fixTop == b.fixTop && a.fixRight == b.fixRight &&
                          a.fixBottom == b.fixBottom && a.seenLeft == b.seenLeft &&
                          a.seenTop == b.seenTop && a.seenRight == b.seenRight &&
                          a.seenBottom == b.seenBottom && a.vx == b.vx && a.vy == b.vy &&
                          a.active == b.active;
        ASSERT_TRUE(same) << "tick " << tick << ", subject " << i << ": indexed box (" << a.fixLeft
                          << ", " << a.fixTop << ") v (" << a.vx << ", " << a.vy << "), scanned box ("
                          << b.fixLeft << ", " << b.fixTop << ") v (" << b.vx << ", " << b.vy << ")";
    }
    ASSERT_EQ(indexed.tally.caughtCount, scanned.tally.caughtCount) << "tick " << tick;
}

class ContactIndexDifferential : public ::testing::TestWithParam<Town> {};

TEST_P(ContactIndexDifferential, AgreesWithTheScanTickByTick)
{
    const Town &town = GetParam();
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(seed);
        TownGenerator generator(town, seed);
        MatchState indexed = generator.make();
        // Copied rather than made again: a second make() would go on with the random stream and
        // build another town.
        MatchState scanned = indexed;
        EventLog indexedEvents, scannedEvents;
        ContactIndex index;
        int contacts = 0;
        for (int tick = 1; tick <= town.ticks; ++tick) {
            // One refresh serves the whole tick. From the second subject on, the indexed pass runs
            // after earlier subjects have moved or bounced, and still has to agree with the scan.
            index.refresh(indexed);
            for (int i = 0; i < indexed.level.subjectCount; ++i) {
                move(indexed.level.subjectStorage[std::size_t(i)], kTimerIntervalMs);
                resolveContacts(indexed, i, kTimerIntervalMs, indexedEvents, index);
                // Contacts are counted on the scanned side, so the count doesn't depend on the
                // index. A bounce that changes both velocities counts once, and a touch that
                // changes neither isn't counted.
                const std::int32_t vx = scanned.level.subjectStorage[std::size_t(i)].vx;
                const std::int32_t vy = scanned.level.subjectStorage[std::size_t(i)].vy;
                move(scanned.level.subjectStorage[std::size_t(i)], kTimerIntervalMs);
                resolveContactsByScan(scanned, i, kTimerIntervalMs, scannedEvents);
                contacts += vx != scanned.level.subjectStorage[std::size_t(i)].vx ||
                            vy != scanned.level.subjectStorage[std::size_t(i)].vy;
            }
            expectSameSubjects(indexed, scanned, tick);
            if (HasFatalFailure())
                return;
            // The logs are never emptied, so this compares the whole history, order included, and
            // the tick reported is the first that differs.
            ASSERT_EQ(indexedEvents.events, scannedEvents.events) << "tick " << tick;
            // Disturbing after the comparison and before the next refresh lets the index see the
            // new state at the start of the coming tick.
            generator.disturb(indexed, scanned);
        }
        // The town must actually make its subjects bounce, or it proves nothing.
        EXPECT_GT(contacts, 10);
    }
}

// GoogleTest wants unique test names without spaces, so the rows' names go through testNameOf and
// must still differ afterwards.
INSTANTIATE_TEST_SUITE_P(Towns, ContactIndexDifferential, ::testing::ValuesIn(kTowns),
                         [](const auto &param) { return testNameOf(param.param.name); });

TEST(ContactIndex, FollowsAReplacedLevelAndAChangedCount)
{
    // Same index, two different towns in turn: each pass sees its own town.
    ContactIndex index;
    MatchEvents unseen;
    MatchState first = stateWithArea(0, 0, 1000, 1000);
    addSubject(first, subjectAt(SubjectKind::Policeman, 100, 100, 5, 0));
    // The player's box ends at 132 and overlaps this by 12 pixels across, less than it does
    // vertically, so vx is the velocity that turns.
    addObstacle(first, obstacle(120, 90, 200, 150));
    index.refresh(first);
    resolveContacts(first, 0, kTimerIntervalMs, unseen, index);
    EXPECT_EQ(first.level.subjectStorage[0].vx, -5);

    MatchState second = stateWithArea(0, 0, 1000, 1000);
    addSubject(second, subjectAt(SubjectKind::Policeman, 100, 100, 5, 0));
    addSubject(second, subjectAt(SubjectKind::YellowEllipse, 500, 500));
    // Index 2 lies beyond the first town's single subject, so an index still sized for that town
    // would miss it. The overlap is 12 across and 22 down, which turns vx again.
    addSubject(second, subjectAt(SubjectKind::YellowEllipse, 120, 110));
    addObstacle(second, obstacle(700, 700, 800, 800));
    // Both towns hold exactly one obstacle, so their obstacle counts can't reveal the change of
    // level; the index is told before it is refreshed.
    index.forgetLevel();
    index.refresh(second);
    resolveContacts(second, 0, kTimerIntervalMs, unseen, index);
    EXPECT_EQ(second.level.subjectStorage[0].vx, -5) << "the subject at index 2 must be found";
}

} // namespace
} // namespace equilo::test
