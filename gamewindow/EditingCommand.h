// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a player asks of the level editor during an editing run.

#include "match/MatchCommand.h"

#include <cstdint>
#include <optional>

namespace equilo {

enum class EditingCommand : std::uint8_t {
    PageLeft,
    PageUp,
    PageRight,
    PageDown,
    ZoomIn,
    ZoomOut,
    Undo,
    Redo,
    Delete, // the object under the pointer
    Leave,
};

// The editor's meaning of a match command from the bindings or a pad: the
// steering keys page, the zoom keys zoom, leaving leaves; nothing for the rest.
constexpr std::optional<EditingCommand> editingCommandOf(MatchCommand command)
{
    switch (command) {
    case MatchCommand::SteerLeft: return EditingCommand::PageLeft;
    case MatchCommand::SteerUp: return EditingCommand::PageUp;
    case MatchCommand::SteerRight: return EditingCommand::PageRight;
    case MatchCommand::SteerDown: return EditingCommand::PageDown;
    case MatchCommand::ZoomIn: return EditingCommand::ZoomIn;
    case MatchCommand::ZoomOut: return EditingCommand::ZoomOut;
    case MatchCommand::Leave: return EditingCommand::Leave;
    default: return std::nullopt;
    }
}

} // namespace equilo
