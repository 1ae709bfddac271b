// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a pressed key (by its binding name) asks of a run: the player's key
// bindings first, then the keys with a fixed meaning (Esc leaves; in the
// editor Ctrl+Z, Ctrl+Y and Delete), whatever the bindings say.

#include "gamewindow/EditingCommand.h"
#include "gamewindow/KeyBindings.h"
#include "match/MatchCommand.h"

#include <optional>
#include <string_view>

namespace equilo {

// The match command of a key; nothing for a key with none. The key named
// "Pause", bound to pausing, is the debug victory while the developers'
// debug keys are on; Ctrl+Z and Ctrl+Y, the editor's, play nothing.
std::optional<MatchCommand> matchCommandOfKey(const KeyBindings &bindings, std::string_view name,
                                              bool control, bool debugKeys);

// The editor command of a key with its modifiers; nothing for a key the
// editor has no command for (its match command then applies).
std::optional<EditingCommand> editingCommandOfKey(const KeyBindings &bindings, std::string_view name,
                                                  bool shift, bool control);

} // namespace equilo
