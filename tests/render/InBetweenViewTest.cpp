// SPDX-License-Identifier: GPL-3.0-or-later
// The view between ticks: how far along its step a subject is drawn, and the
// in-between picture laid over the view on the window, over a textured town
// with overlapping subjects so that any wrong restore shows.
#include "render/InBetweenView.h"
#include "RenderFixture.h"
#include "render/MaskedCopy.h"

#include <gtest/gtest.h>

#include <climits>

namespace equilo::test {
namespace {

TEST(InBetweenView, StepFractionRunsFromTheTickToTheNextOne)
{
    struct Case {
        std::int64_t elapsed, interval;
        std::int32_t fraction;
    };
    const Case cases[] = {
        {0, 100, 0},
        {-5, 100, 0},
        {50, 100, kStepWhole / 2},
        {25, 50, kStepWhole / 2},
        {99, 100, 1013},
        {100, 100, kStepWhole},
        {5000, 100, kStepWhole},
        {10, 0, kStepWhole},
        {10, -100, kStepWhole},
        {INT64_MAX, 100, kStepWhole},
        {INT64_MIN, 100, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stepFraction(c.elapsed, c.interval), c.fraction) << c.elapsed << " of " << c.interval;
}

TEST(InBetweenView, APlaceAlongTheStepLiesBetweenTheSnapshotAndTheSubject)
{
    struct Case {
        std::int32_t fromX, fromY, toX, toY, fraction, x, y;
    };
    const Case cases[] = {
        {100, 50, 120, 40, 0, 100, 50},
        {100, 50, 120, 40, kStepWhole, 120, 40},
        {100, 50, 120, 40, kStepWhole / 2, 110, 45},
        {100, 50, 103, 47, kStepWhole / 2, 101, 49}, // truncated toward the snapshot
        {100, 50, 120, 40, -7, 100, 50},             // held to the step's ends
        {100, 50, 120, 40, kStepWhole * 3, 120, 40},
        // Hostile places: the step across the whole 32-bit range does not overflow.
        {INT32_MIN >> 10, INT32_MAX >> 10, INT32_MAX >> 10, INT32_MIN >> 10, kStepWhole / 2, -1, 0},
    };
    for (const Case &c : cases) {
        Subject s;
        s.seenLeft = c.fromX;
        s.seenTop = c.fromY;
        s.fixLeft = Subject::toFixed(c.toX);
        s.fixTop = Subject::toFixed(c.toY);
        const WorldPlace p = placeAlongStep(s, c.fraction);
        EXPECT_EQ(p.x, c.x) << c.fromX << " to " << c.toX << " at " << c.fraction;
        EXPECT_EQ(p.y, c.y) << c.fromY << " to " << c.toY << " at " << c.fraction;
    }
}

// The view part of a surface in view coordinates (the window's at its place).
Surface viewOf(const RenderWorld &w, const Surface &source, int atX, int atY)
{
    Surface view(viewWidth(w.state), viewHeight(w.state));
    view.blit(0, 0, view.width(), view.height(), source, atX, atY);
    return view;
}

TEST(InBetweenView, OverlappingSubjectsMoveOverTheTownAndLeaveNothingBehind)
{
    RenderWorld w;
    w.texturedTown();
    drawWorld(w.state, w.sprites, w.targets);
    // Three subjects crossing one another, one leaving the view, one drawn no more.
    Subject &a = w.addPerson(SubjectKind::Policeman, 100, 100);
    Subject &b = w.addPerson(SubjectKind::RedCircle, 120, 110);
    Subject &c = w.addPerson(SubjectKind::GreenSquare, 600, 200);
    Subject &gone = w.addPerson(SubjectKind::YellowEllipse, 300, 50);
    RenderWorld::moveTo(a, 140, 116);
    RenderWorld::moveTo(b, 90, 100);
    RenderWorld::moveTo(c, 650, 230);
    RenderWorld::moveTo(gone, 310, 50);
    w.targets.saveUnderOf(3).drawn = false;

    // The tick: the town is taken before the subjects are drawn, then the
    // view goes to the window.
    InBetweenView between;
    between.takeTown(w.state, w.targets);
    ASSERT_TRUE(between.ready());
    const Surface town = w.targets.backBuffer;
    for (std::size_t i = 0; i < 4; ++i)
        drawSubject(w.state.level.subjectStorage[i], w.targets.saveUnderOf(i), w.state, w.sprites,
                    w.targets.backBuffer);
    presentView(w.state, w.targets);

    for (const std::int32_t fraction : {0, 300, kStepWhole / 2, 900, kStepWhole}) {
        SCOPED_TRACE(fraction);
        WindowChanges changes;
        changes.clear();
        between.draw(w.state, w.sprites, w.targets, fraction, changes);
        EXPECT_FALSE(changes.none());
        Surface expected = viewOf(w, town, 0, 0);
        for (std::size_t i = 0; i < 3; ++i) {
            const Subject &s = w.state.level.subjectStorage[i];
            const WorldPlace p = placeAlongStep(s, fraction);
            const Sprite &sprite = w.sprites[kSubjectSpriteBase + std::size_t(s.kind)];
            maskedCopy(expected, p.x, p.y, 32, 32, sprite.bitmap, 32, 32);
        }
        EXPECT_TRUE(viewOf(w, w.window, 5, 100) == expected);
        if (fraction == kStepWhole) {
            EXPECT_TRUE(viewOf(w, w.window, 5, 100) == viewOf(w, w.targets.backBuffer, 0, 0));
        }
    }
    // Stopping between ticks brings the rules' picture back.
    WindowChanges changes;
    between.draw(w.state, w.sprites, w.targets, 200, changes);
    between.settle(w.state, w.targets, changes);
    EXPECT_TRUE(viewOf(w, w.window, 5, 100) == viewOf(w, w.targets.backBuffer, 0, 0));
    // Nothing outside the view was written.
    Surface outside = w.window;
    outside.fillRect(5, 100, 627, 373, 0);
    EXPECT_EQ(outside, Surface(kWindowWidth, kWindowHeight));

    between.forget();
    const Surface before = w.window;
    between.draw(w.state, w.sprites, w.targets, 500, changes);
    EXPECT_TRUE(w.window == before) << "nothing before a town is taken";
}

} // namespace
} // namespace equilo::test
