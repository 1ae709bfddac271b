// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a player asks of a match, whatever device asked it: the keyboard
// through the key bindings, a gamepad, a replay or a key script.

#include <cstdint>

namespace equilo {

enum class MatchCommand : std::uint8_t {
    SteerLeft,
    SteerUp,
    SteerRight,
    SteerDown,
    Grenade, // lay the charge, or set it off
    ZoomIn,
    ZoomOut,
    Pause, // pause, or go on when paused
    DebugVictory,
    Leave,          // the exit question
    CloseEndScreen, // a key with no action of its own: it only closes the end screen
};

constexpr bool isSteering(MatchCommand command)
{
    return command == MatchCommand::SteerLeft || command == MatchCommand::SteerUp ||
           command == MatchCommand::SteerRight || command == MatchCommand::SteerDown;
}

} // namespace equilo
