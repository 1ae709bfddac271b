// SPDX-License-Identifier: GPL-3.0-or-later
// After every tick the window shows the back buffer's view and the current
// counter, although a tick only copies what it changed: a match with
// steering, zoom, grenades and page changes, checked tick by tick.
#include "gamewindow/CommandCodes.h"
#include "render/Frame.h"
#include "render/WorldView.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

namespace equilo::test {
namespace {

// The window as a tick that copies the whole view and redraws the counter
// would leave it.
Surface windowAfterWholeCopy(GameWindowCore &core)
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

} // namespace
} // namespace equilo::test
