// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual-key codes of the game's keys, as the window and the key script
// of the headless runner exchange them.
#include "gamewindow/GameKey.h"

#include <gtest/gtest.h>

namespace equilo {
namespace {

TEST(GameKey, EachKeyHasItsVirtualKeyCodeBothWays)
{
    const struct {
        GameKey key;
        int code;
    } cases[] = {
        {GameKey::Return, 13},     {GameKey::Pause, 19},
        {GameKey::Escape, 27},     {GameKey::Space, 32},
        {GameKey::Left, 37},       {GameKey::Up, 38},
        {GameKey::Right, 39},      {GameKey::Down, 40},
        {GameKey::Delete, 46},     {GameKey::P, 80},
        {GameKey::Y, 89},          {GameKey::Z, 90},
        {GameKey::NumpadAdd, 107}, {GameKey::NumpadSubtract, 109},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(gameKeyFromVirtualKey(c.code), c.key);
        EXPECT_EQ(virtualKeyOf(c.key), c.code);
    }
}

TEST(GameKey, CodesTheGameDoesNotActOnAreOther)
{
    // The main keyboard's plus and minus, a letter, F1, and codes out of range.
    for (const int code : {0, 1, 65, 112, 187, 189, 254, 255, -1}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(gameKeyFromVirtualKey(code), GameKey::Other);
    }
    EXPECT_EQ(virtualKeyOf(GameKey::Other), 0);
}

TEST(GameKey, OnlyTheFourArrowsAreArrows)
{
    for (int code = 0; code < 256; ++code) {
        const bool arrow = code >= 37 && code <= 40;
        EXPECT_EQ(isArrowKey(gameKeyFromVirtualKey(code)), arrow) << code;
    }
}

} // namespace
} // namespace equilo
