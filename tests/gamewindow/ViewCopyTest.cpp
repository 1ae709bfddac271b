// SPDX-License-Identifier: GPL-3.0-or-later
// After every tick the window shows the back buffer's view and the current
// counter, although a tick only copies what it changed: a match with
// steering, zoom, grenades and page changes, checked tick by tick.
#include "gamewindow/CommandCodes.h"
#include "render/Frame.h"
#include "render/WorldView.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <span>
#include <utility>

namespace equilo::test {
namespace {

// The window as a tick that copies the whole view and redraws the counter
// would leave it.
Surface windowAfterWholeCopy(MatchSession &core)
{
    Surface expected = core.window;
    RenderTargets copy;
    copy.window = &expected;
    copy.backBuffer = core.targets.backBuffer;
    presentView(core.state, copy);
    drawCaughtCounter(core.state, expected);
    return expected;
}

TEST(ViewCopy, TheWindowShowsTheWholeViewAfterEveryTick)
{
    // A key now and then, each kind of event the match reacts to.
    const MatchCommand keys[] = {
        MatchCommand::SteerRight, MatchCommand::ZoomIn,  MatchCommand::SteerDown,
        MatchCommand::Grenade,    MatchCommand::Grenade, MatchCommand::SteerLeft,
        MatchCommand::ZoomOut,    MatchCommand::SteerUp, MatchCommand::Grenade,
        MatchCommand::ZoomIn,     MatchCommand::Grenade, MatchCommand::SteerRight};
    for (std::int64_t seed : {3LL, 1700000000LL}) {
        SCOPED_TRACE(seed);
        WindowRun run;
        run.startRandom(seed);
        for (int tick = 1; tick <= 240 && !run.core.state.tally.matchOver; ++tick) {
            if (tick % 20 == 0)
                run.key(keys[(tick / 20) % std::size(keys)]);
            if (tick % 50 == 0)
                run.core.paint(); // a repaint between ticks, as an expose gives
            run.tick();
            if (run.core.state.tally.matchOver)
                break;
            ASSERT_TRUE(run.core.window == windowAfterWholeCopy(run.core)) << "tick " << tick;
        }
    }
}

// The view as a full redraw with every subject drawn afresh at its place
// would show it: the town and the pictures, nothing left from before.
Surface freshView(const MatchSession &core)
{
    RenderTargets fresh;
    fresh.createBackBuffer(core.targets.backBuffer.width(), core.targets.backBuffer.height());
    const std::span<const Sprite> sprites(core.catalogue().sprites);
    drawWorld(core.state, sprites, fresh);
    const std::span<const Subject> subjects = core.state.level.subjects();
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        SubjectSaveUnder &under = fresh.saveUnderOf(i);
        under.drawn = core.targets.pictureDrawn(i);
        under.shown = core.targets.pictureShown(i);
        drawSubject(subjects[i], under, core.state, sprites, fresh.backBuffer);
    }
    Surface view(viewWidth(core.state), viewHeight(core.state));
    view.blit(0, 0, view.width(), view.height(), fresh.backBuffer, 0, 0);
    return view;
}

TEST(ViewCopy, OverlappingPicturesLeaveNoStaleCopiesOnTheTown)
{
    // Towns whose subjects crowd and overlap near the top of the view.
    for (std::int64_t seed : {3LL, 7LL, 13LL}) {
        SCOPED_TRACE(seed);
        WindowRun run;
        run.startRandom(seed);
        for (int tick = 1; tick <= 300 && !run.core.state.tally.matchOver; ++tick) {
            const auto page = std::pair(run.core.state.view.pageX, run.core.state.view.pageY);
            run.tick();
            // A page change redraws the town without the subjects until the next tick.
            if (tick == 1 || page != std::pair(run.core.state.view.pageX, run.core.state.view.pageY))
                continue;
            Surface view(viewWidth(run.core.state), viewHeight(run.core.state));
            view.blit(0, 0, view.width(), view.height(), run.core.targets.backBuffer, 0, 0);
            ASSERT_TRUE(view == freshView(run.core)) << "tick " << tick;
        }
    }
}

} // namespace
} // namespace equilo::test
