// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/KeyCommands.h"

namespace equilo {

// Turns a key's binding name and modifiers into a command: the editor lookup tries its own fixed
// keys first, then asks the match lookup and translates the answer with editingCommandOf.
std::optional<MatchCommand> matchCommandOfKey(const KeyBindings &bindings, std::string_view name,
                                              bool control, bool debugKeys)
{
    // Stands before the bindings: with Z bound to Grenade, Z alone gives Grenade and Ctrl+Z gives
    // nothing.
    if (control && (name == "Z" || name == "Y"))
        return std::nullopt;
    if (const auto bound = bindings.commandOf(name)) {
        // Both the command and the key name are compared, so P bound to Pause still pauses with
        // the debug keys on.
        if (*bound == MatchCommand::Pause && name == "Pause" && debugKeys)
            return MatchCommand::DebugVictory;
        return bound;
    }
    // Esc is reserved: no binding takes it.
    if (name == "Esc")
        return MatchCommand::Leave;
    return std::nullopt;
}

std::optional<EditingCommand> editingCommandOfKey(const KeyBindings &bindings, std::string_view name,
                                                  bool shift, bool control)
{
    // Undo and redo stay on Ctrl+Z and Ctrl+Y whatever Z and Y play.
    if (control && name == "Z")
        return shift ? EditingCommand::Redo : EditingCommand::Undo;
    if (control && name == "Y")
        return EditingCommand::Redo;
    // Ctrl+Delete ends here with nothing, without reaching the bindings.
    if (name == "Delete")
        return control ? std::nullopt : std::optional(EditingCommand::Delete);
    // debugKeys is passed as false, so the Pause key cannot become DebugVictory in the editor.
    if (const auto command = matchCommandOfKey(bindings, name, control, false))
        return editingCommandOf(*command);
    return std::nullopt;
}

} // namespace equilo
