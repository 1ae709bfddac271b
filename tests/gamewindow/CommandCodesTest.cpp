// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual-key codes replays and key scripts store for commands.

#include "gamewindow/CommandCodes.h"

#include <gtest/gtest.h>

namespace equilo::test {
namespace {

TEST(CommandCodes, EachStoredCommandHasItsCodeBothWays)
{
    const struct {
        MatchCommand command;
        int code;
    } cases[] = {
        {MatchCommand::DebugVictory, 19}, {MatchCommand::Leave, 27},   {MatchCommand::Grenade, 32},
        {MatchCommand::SteerLeft, 37},    {MatchCommand::SteerUp, 38}, {MatchCommand::SteerRight, 39},
        {MatchCommand::SteerDown, 40},    {MatchCommand::ZoomIn, 107}, {MatchCommand::ZoomOut, 109},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(commandOfVirtualKey(c.code), c.command) << c.code;
        EXPECT_EQ(virtualKeyOf(c.command), c.code) << c.code;
    }
}

TEST(CommandCodes, CodesNoMatchTakesAreNoCommand)
{
    // Return, P, Delete, Y, Z and any other code a hostile replay may hold.
    for (const int code : {0, 1, 13, 46, 65, 80, 89, 90, 108, 187, 254, -1, 1 << 30})
        EXPECT_EQ(commandOfVirtualKey(code), std::nullopt) << code;
    for (const MatchCommand command : {MatchCommand::Pause, MatchCommand::CloseEndScreen})
        EXPECT_EQ(virtualKeyOf(command), 0);
}

TEST(CommandCodes, OnlyTheFourDirectionsSteer)
{
    for (int code = 0; code < 256; ++code) {
        const auto command = commandOfVirtualKey(code);
        EXPECT_EQ(command && isSteering(*command), code >= 37 && code <= 40) << code;
    }
}

} // namespace
} // namespace equilo::test
