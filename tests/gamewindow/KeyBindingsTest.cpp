// SPDX-License-Identifier: GPL-3.0-or-later
// The player's key bindings: today's keys by default, a pressed key mapped to
// a game key, and every binding that would make a key ambiguous refused.
#include "gamewindow/KeyBindings.h"

#include <gtest/gtest.h>

namespace equilo {
namespace {

// Several names may stand for one game key: Num+, + and = all give NumpadAdd. A reserved name such
// as Esc and a merely unbound one such as W both give nullopt, so gameKeyOf alone can't tell them
// apart.
TEST(KeyBindings, DefaultsAreTodaysKeysPlusTheMainRowZoom)
{
    const KeyBindings keys = KeyBindings::defaults();
    const struct {
        const char *pressed;
        std::optional<GameKey> game;
    } cases[] = {
        {"Left", GameKey::Left},        {"Up", GameKey::Up},       {"Right", GameKey::Right},
        {"Down", GameKey::Down},        {"Space", GameKey::Space}, {"Num+", GameKey::NumpadAdd},
        {"+", GameKey::NumpadAdd},      {"=", GameKey::NumpadAdd}, {"Num-", GameKey::NumpadSubtract},
        {"-", GameKey::NumpadSubtract}, {"Pause", GameKey::Pause}, {"P", GameKey::P},
        {"Esc", std::nullopt},          {"W", std::nullopt},       {"Return", std::nullopt},
        {"Num5", std::nullopt},         {"Z", std::nullopt},       {"Delete", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pressed);
        EXPECT_EQ(keys.gameKeyOf(c.pressed), c.game);
    }
}

// setKeys replaces an action's whole list rather than adding to it, so Up must be listed again
// beside W to go on working. The new names are all free in the defaults, so no call here depends
// on an earlier one.
TEST(KeyBindings, ReboundKeysStandForTheirActionsGameKey)
{
    KeyBindings keys = KeyBindings::defaults();
    ASSERT_TRUE(keys.setKeys(PlayAction::Left, {"A"}));
    ASSERT_TRUE(keys.setKeys(PlayAction::Up, {"W", "Up"}));
    ASSERT_TRUE(keys.setKeys(PlayAction::Pause, {"Q"}));
    ASSERT_TRUE(keys.setKeys(PlayAction::Grenade, {"F5"}));
    EXPECT_EQ(keys.gameKeyOf("A"), GameKey::Left);
    EXPECT_EQ(keys.gameKeyOf("Left"), std::nullopt); // no longer steers
    EXPECT_EQ(keys.gameKeyOf("W"), GameKey::Up);
    EXPECT_EQ(keys.gameKeyOf("Up"), GameKey::Up);
    // A chosen pause key always pauses, even with the debug victory on Pause.
    EXPECT_EQ(keys.gameKeyOf("Q"), GameKey::P);
    // Pause was one of this action's default keys, and the list holding only Q dropped it.
    EXPECT_EQ(keys.gameKeyOf("Pause"), std::nullopt);
    EXPECT_EQ(keys.gameKeyOf("F5"), GameKey::Space);
    EXPECT_EQ(keys.actionOf("W"), PlayAction::Up);
}

// The four names given to ZoomIn are valid and free, so only their number can be the reason for
// refusal; the three default zoom-in names are within the limit.
TEST(KeyBindings, AmbiguousOrUnknownBindingsAreRefusedAndChangeNothing)
{
    const struct {
        PlayAction action;
        std::vector<std::string> keys;
    } refused[] = {
        {PlayAction::Left, {"Space"}},              // the grenade's key
        {PlayAction::Grenade, {"P"}},               // the pause's key
        {PlayAction::Up, {"W", "W"}},               // twice
        {PlayAction::Up, {"Esc"}},                  // reserved
        {PlayAction::Down, {"Return"}},             // reserved
        {PlayAction::Down, {"F1"}},                 // reserved
        {PlayAction::Down, {"F11"}},                // reserved
        {PlayAction::Down, {"Delete"}},             // reserved
        {PlayAction::Right, {"w"}},                 // not a name the window makes
        {PlayAction::Right, {""}},                  //
        {PlayAction::Right, {"Num="}},              //
        {PlayAction::Right, {"F13"}},               //
        {PlayAction::ZoomIn, {"A", "B", "C", "D"}}, // too many
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(joinKeyNames(c.keys));
        // Fresh defaults for each case keep a binding accepted by mistake from affecting the cases
        // after it.
        KeyBindings keys = KeyBindings::defaults();
        EXPECT_FALSE(keys.setKeys(c.action, c.keys));
        // Comparing the whole object also catches a list applied in part, such as the first W of
        // {"W", "W"} being stored before the second is refused.
        EXPECT_EQ(keys, KeyBindings::defaults());
    }
}

TEST(KeyBindings, AnActionMayKeepItsOwnKeysOrHaveNone)
{
    KeyBindings keys = KeyBindings::defaults();
    // Names the action already holds are no conflict with itself. The shorter list also frees +,
    // which is checked below.
    EXPECT_TRUE(keys.setKeys(PlayAction::ZoomIn, {"=", "Num+"}));
    EXPECT_TRUE(keys.setKeys(PlayAction::ZoomOut, {}));
    EXPECT_EQ(keys.gameKeyOf("-"), std::nullopt);
    EXPECT_EQ(keys.gameKeyOf("+"), std::nullopt);
}

TEST(KeyBindings, KeyNamesRoundTripThroughTheirStoredForm)
{
    // The empty list must come back with no names, not with one empty name.
    const std::vector<std::vector<std::string>> lists = {{}, {"Left"}, {"Num+", "+", "="}, {"-", "F12"}};
    for (const auto &list : lists)
        EXPECT_EQ(splitKeyNames(joinKeyNames(list)), list);
    // A doubled space yields an empty name instead of being skipped, and setKeys refuses a list
    // with such a name. The extra parentheses keep the macro from splitting its argument at the
    // commas in the braces.
    EXPECT_EQ(splitKeyNames("A  B"), (std::vector<std::string>{"A", "", "B"}));
}

// Pause and P both count, since the default pause key and a rebound one give different game keys.
TEST(KeyBindings, OnlyTheKeysAnActionCanTakeArePlayKeys)
{
    for (const GameKey key : {GameKey::Left, GameKey::Up, GameKey::Right, GameKey::Down, GameKey::Space,
                              GameKey::NumpadAdd, GameKey::NumpadSubtract, GameKey::Pause, GameKey::P})
        EXPECT_TRUE(KeyBindings::isPlayKey(key));
    for (const GameKey key :
         {GameKey::Other, GameKey::Return, GameKey::Escape, GameKey::Delete, GameKey::Y, GameKey::Z})
        EXPECT_FALSE(KeyBindings::isPlayKey(key));
}

} // namespace
} // namespace equilo
