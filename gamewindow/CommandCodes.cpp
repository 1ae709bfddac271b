// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow/CommandCodes.h"

#include <array>
#include <utility>

namespace equilo {

namespace {

// Translates between match commands and stored key codes through one table searched from either
// side. No command or code occurs twice, so the lookups undo each other: SteerLeft gives 37, and
// 37 gives SteerLeft.
constexpr std::array<std::pair<MatchCommand, int>, 9> kCodes = {{
    {MatchCommand::DebugVictory, 19},
    {MatchCommand::Leave, 27},
    {MatchCommand::Grenade, 32},
    {MatchCommand::SteerLeft, 37},
    {MatchCommand::SteerUp, 38},
    {MatchCommand::SteerRight, 39},
    {MatchCommand::SteerDown, 40},
    {MatchCommand::ZoomIn, 107},
    {MatchCommand::ZoomOut, 109},
}};

} // namespace

std::optional<MatchCommand> commandOfVirtualKey(int code)
{
    for (const auto &[command, stored] : kCodes)
        if (stored == code)
            return command;
    return std::nullopt;
}

int virtualKeyOf(MatchCommand command)
{
    for (const auto &[known, stored] : kCodes)
        if (known == command)
            return stored;
    // No row uses 0, so it cannot be confused with a stored code.
    return 0;
}

} // namespace equilo
