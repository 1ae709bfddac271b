// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of pressed keys as the key bindings store them ("Left", "W",
// "Num+", "="), and how a key is shown to the player.

#include "gamewindow/KeyBindings.h"

#include <QString>

#include <string>

namespace equilo {

// The binding name of a Qt key press; empty for a key that cannot be bound
// (a modifier alone, a letter with no Latin twin). Modifiers other than the
// numeric pad's do not change the name.
std::string bindingKeyName(int qtKey, Qt::KeyboardModifiers modifiers);

// The game key of a key press under the player's bindings: a bound key
// stands for its action's game key, a key the bindings took away plays no
// more, and every other key keeps its fixed meaning (Ctrl+Z and Ctrl+Y stay
// the editor's whatever Z and Y play).
GameKey gameKeyOfPress(const KeyBindings &bindings, int qtKey, Qt::KeyboardModifiers modifiers);

// How a binding name is shown: arrows as ←, Space as "Пробел", a numeric-pad
// key as "Num +".
QString keyLabel(const std::string &name);

} // namespace equilo
