// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys the game acts on. The window maps its keyboard onto these, and the
// headless runner its key script, both through the virtual-key codes below.

#include <cstdint>

namespace equilo {

enum class GameKey : std::uint8_t {
    Other, // any key the game does not act on by itself (it still closes the end screen)
    Return,
    Pause,
    Escape,
    Space,
    Left,
    Up,
    Right,
    Down,
    Delete,
    P,
    Y,
    Z,
    NumpadAdd,
    NumpadSubtract,
};

constexpr bool isArrowKey(GameKey key)
{
    return key == GameKey::Left || key == GameKey::Up || key == GameKey::Right || key == GameKey::Down;
}

// The key for a virtual-key code (13 Return, 19 Pause, 27 Esc, 32 Space,
// 37..40 the arrows, 46 Delete, 'P', 'Y', 'Z', 107 and 109 the keypad's plus
// and minus); every other code is GameKey::Other.
GameKey gameKeyFromVirtualKey(int code);

// The virtual-key code of a key; 0 for GameKey::Other.
int virtualKeyOf(GameKey key);

} // namespace equilo
