// SPDX-License-Identifier: GPL-3.0-or-later
// A gamepad's controls as game keys: each press once, a held direction
// repeating at the keyboard's delay and rate, nothing from presses made
// before a restart.
#include "gamewindow/PadKeys.h"

#include <gtest/gtest.h>

namespace equilo {
namespace {

using Keys = std::vector<MatchCommand>;

TEST(PadKeys, EachControlPressGivesItsCommandOnce)
{
    const struct {
        PadControl control;
        Keys keys;
    } cases[] = {
        {PadControl::Left, {MatchCommand::SteerLeft}},
        {PadControl::Up, {MatchCommand::SteerUp}},
        {PadControl::Right, {MatchCommand::SteerRight}},
        {PadControl::Down, {MatchCommand::SteerDown}},
        {PadControl::South, {MatchCommand::Grenade}},
        {PadControl::East, {}},
        {PadControl::LeftShoulder, {MatchCommand::ZoomOut}},
        {PadControl::RightShoulder, {MatchCommand::ZoomIn}},
        {PadControl::Start, {MatchCommand::Pause}},
        {PadControl::Back, {MatchCommand::Leave}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.control));
        PadKeys pad({500, 40});
        EXPECT_EQ(pad.update(0, 0), Keys{});
        EXPECT_EQ(pad.update(padBit(c.control), 10), c.keys);
        EXPECT_EQ(pad.update(padBit(c.control), 20), Keys{}) << "held is not pressed again";
        EXPECT_EQ(pad.update(0, 30), Keys{});
        EXPECT_EQ(pad.update(padBit(c.control), 40), c.keys) << "pressed anew";
    }
}

TEST(PadKeys, AHeldDirectionRepeatsAfterTheDelayAtTheRate)
{
    PadKeys pad({500, 40});
    const PadControls right = padBit(PadControl::Right);
    EXPECT_EQ(pad.update(right, 1000), Keys{MatchCommand::SteerRight});
    EXPECT_EQ(pad.update(right, 1499), Keys{});
    EXPECT_EQ(pad.update(right, 1500), Keys{MatchCommand::SteerRight});
    EXPECT_EQ(pad.update(right, 1539), Keys{});
    EXPECT_EQ(pad.update(right, 1540), Keys{MatchCommand::SteerRight});
    // Polled late: the repeats that fell due, as a keyboard queues them.
    EXPECT_EQ(pad.update(right, 1625), (Keys{MatchCommand::SteerRight, MatchCommand::SteerRight}));
    // A long stall adds only a few.
    EXPECT_EQ(pad.update(right, 9000).size(), 4u);
    EXPECT_EQ(pad.update(right, 9001), Keys{});
    // Buttons never repeat.
    const PadControls a = padBit(PadControl::South);
    EXPECT_EQ(pad.update(a, 10000), Keys{MatchCommand::Grenade});
    EXPECT_EQ(pad.update(a, 20000), Keys{});
}

// Unlike a keyboard, where a new key stops the held one's repeat, the pad's
// buttons leave a held direction repeating on its own schedule.
TEST(PadKeys, AButtonPressedWhileADirectionIsHeldKeepsItsRepeat)
{
    PadKeys pad({500, 40});
    const PadControls right = padBit(PadControl::Right);
    for (const PadControl button : {PadControl::South, PadControl::RightShoulder, PadControl::East}) {
        SCOPED_TRACE(static_cast<int>(button));
        pad.restart(0);
        const PadControls both = right | padBit(button);
        EXPECT_EQ(pad.update(right, 1000), Keys{MatchCommand::SteerRight});
        pad.update(both, 1200);
        EXPECT_EQ(pad.update(both, 1499), Keys{});
        EXPECT_EQ(pad.update(both, 1500), Keys{MatchCommand::SteerRight});
        EXPECT_EQ(pad.update(right, 1520), Keys{}) << "the button's release";
        EXPECT_EQ(pad.update(right, 1540), Keys{MatchCommand::SteerRight});
        pad.update(both, 1560);
        EXPECT_EQ(pad.update(both, 1580), Keys{MatchCommand::SteerRight});
        pad.update(0, 1600);
    }
}

TEST(PadKeys, TwoDirectionsAtOnceAndARestart)
{
    PadKeys pad({500, 40});
    const PadControls upLeft = padBit(PadControl::Up) | padBit(PadControl::Left);
    EXPECT_EQ(pad.update(upLeft, 0), (Keys{MatchCommand::SteerLeft, MatchCommand::SteerUp}));
    EXPECT_EQ(pad.update(upLeft, 500), (Keys{MatchCommand::SteerLeft, MatchCommand::SteerUp}));
    pad.restart(upLeft | padBit(PadControl::South));
    EXPECT_EQ(pad.update(upLeft | padBit(PadControl::South), 2000), Keys{}) << "no press, no repeat";
    EXPECT_EQ(pad.update(padBit(PadControl::Up), 2010), Keys{});
    EXPECT_EQ(pad.update(padBit(PadControl::Up) | padBit(PadControl::Left), 2020),
              Keys{MatchCommand::SteerLeft});
}

} // namespace
} // namespace equilo
