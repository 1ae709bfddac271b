// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of pressed keys as the key bindings store them ("Left", "W",
// "Num+", "="), and how a key is shown to the player. A Qt key press becomes
// its name here, once; everything after it speaks names and commands.

#include <QString>

#include <string>

namespace equilo {

// The binding name of a Qt key press; empty for a key that cannot be bound
// (a modifier alone, a letter with no Latin twin). A Cyrillic letter is named
// as the Latin one on the same key of the standard Russian layout ("З" is
// "P"). Modifiers other than the numeric pad's do not change the name.
std::string bindingKeyName(int qtKey, Qt::KeyboardModifiers modifiers);

// How a binding name is shown: arrows as ←, Space as "Пробел", a numeric-pad
// key as "Num +".
QString keyLabel(const std::string &name);

} // namespace equilo
