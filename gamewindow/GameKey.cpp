// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow/GameKey.h"

#include <array>
#include <utility>

namespace equilo {

namespace {

// Translates between GameKey and virtual-key codes by scanning one table in both directions, so a
// row added here works both ways. GameKey::Other has no row; it is what an unmatched code gives.
constexpr std::array<std::pair<GameKey, int>, 14> kVirtualKeys = {{
    {GameKey::Return, 13},
    {GameKey::Pause, 19},
    {GameKey::Escape, 27},
    {GameKey::Space, 32},
    {GameKey::Left, 37},
    {GameKey::Up, 38},
    {GameKey::Right, 39},
    {GameKey::Down, 40},
    {GameKey::Delete, 46},
    {GameKey::P, 'P'},
    {GameKey::Y, 'Y'},
    {GameKey::Z, 'Z'},
    {GameKey::NumpadAdd, 107},
    {GameKey::NumpadSubtract, 109},
}};

} // namespace

GameKey gameKeyFromVirtualKey(int code)
{
    for (const auto &[key, virtualKey] : kVirtualKeys)
        if (virtualKey == code)
            return key;
    return GameKey::Other;
}

int virtualKeyOf(GameKey key)
{
    for (const auto &[gameKey, virtualKey] : kVirtualKeys)
        if (gameKey == key)
            return virtualKey;
    // No row has code 0, so gameKeyFromVirtualKey turns it back into Other.
    return 0;
}

} // namespace equilo
