// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The virtual-key codes that replays and key scripts store for the commands
// of a match: 19 the debug victory (the Pause key), 27 leaving (Esc), 32 the
// grenade (Space), 37..40 steering left, up, right, down (the arrows), 107
// and 109 zooming in and out (the numeric pad's plus and minus).

#include "match/MatchCommand.h"

#include <optional>

namespace equilo {

// The command a stored code stands for; nothing for a code no match takes.
std::optional<MatchCommand> commandOfVirtualKey(int code);

// The stored code of a command; 0 for a command that is never stored.
int virtualKeyOf(MatchCommand command);

} // namespace equilo
