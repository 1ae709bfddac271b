// SPDX-License-Identifier: GPL-3.0-or-later
// The player's key bindings: today's keys by default, a pressed key mapped to
// a game key, and every binding that would make a key ambiguous refused.
#include "gamewindow/KeyBindings.h"

#include <gtest/gtest.h>

namespace equilo {
namespace {

TEST(KeyBindings, DefaultsAreTodaysKeysPlusTheMainRowZoom)
{
    const KeyBindings keys = KeyBindings::defaults();
    const struct {
        const char *pressed;
        std::optional<MatchCommand> game;
    } cases[] = {
        {"Left", MatchCommand::SteerLeft},
        {"Up", MatchCommand::SteerUp},
        {"Right", MatchCommand::SteerRight},
        {"Down", MatchCommand::SteerDown},
        {"Space", MatchCommand::Grenade},
        {"Num+", MatchCommand::ZoomIn},
        {"+", MatchCommand::ZoomIn},
        {"=", MatchCommand::ZoomIn},
        {"Num-", MatchCommand::ZoomOut},
        {"-", MatchCommand::ZoomOut},
        {"Pause", MatchCommand::Pause},
        {"P", MatchCommand::Pause},
        {"Esc", std::nullopt},
        {"W", std::nullopt},
        {"Return", std::nullopt},
        {"Num5", std::nullopt},
        {"Z", std::nullopt},
        {"Delete", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pressed);
        EXPECT_EQ(keys.commandOf(c.pressed), c.game);
    }
}

TEST(KeyBindings, ReboundKeysStandForTheirActionsCommand)
{
    KeyBindings keys = KeyBindings::defaults();
    ASSERT_TRUE(keys.setKeys(PlayAction::Left, {"A"}));
    ASSERT_TRUE(keys.setKeys(PlayAction::Up, {"W", "Up"}));
    ASSERT_TRUE(keys.setKeys(PlayAction::Pause, {"Q"}));
    ASSERT_TRUE(keys.setKeys(PlayAction::Grenade, {"F5"}));
    EXPECT_EQ(keys.commandOf("A"), MatchCommand::SteerLeft);
    EXPECT_EQ(keys.commandOf("Left"), std::nullopt); // no longer steers
    EXPECT_EQ(keys.commandOf("W"), MatchCommand::SteerUp);
    EXPECT_EQ(keys.commandOf("Up"), MatchCommand::SteerUp);
    // A chosen pause key always pauses, even with the debug victory on Pause.
    EXPECT_EQ(keys.commandOf("Q"), MatchCommand::Pause);
    EXPECT_EQ(keys.commandOf("Pause"), std::nullopt);
    EXPECT_EQ(keys.commandOf("F5"), MatchCommand::Grenade);
    EXPECT_EQ(keys.actionOf("W"), PlayAction::Up);
    // The last function key the window names is the last one bound.
    ASSERT_TRUE(keys.setKeys(PlayAction::ZoomIn, {"F12", "F10"}));
    EXPECT_EQ(keys.commandOf("F12"), MatchCommand::ZoomIn);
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
    EXPECT_TRUE(keys.setKeys(PlayAction::ZoomIn, {"=", "Num+"}));
    EXPECT_TRUE(keys.setKeys(PlayAction::ZoomOut, {}));
    EXPECT_EQ(keys.commandOf("-"), std::nullopt);
    EXPECT_EQ(keys.commandOf("+"), std::nullopt);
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

TEST(KeyBindings, BindingsGiveOnlyTheCommandsOfTheirActions)
{
    // Leaving, the debug victory and closing the end screen belong to fixed
    // keys: no binding, default or rebound, gives them.
    KeyBindings keys = KeyBindings::defaults();
    ASSERT_TRUE(keys.setKeys(PlayAction::Grenade, {"F5", "Num*", "Q"}));
    for (const char *name : {"Left", "Up", "Right", "Down", "F5", "Num*", "Q", "Num+", "Num-", "Pause",
                             "P", "Esc", "Return", "Delete", "Tab", "F1", "W", "Z"}) {
        const auto command = keys.commandOf(name);
        if (!command)
            continue;
        EXPECT_NE(*command, MatchCommand::Leave) << name;
        EXPECT_NE(*command, MatchCommand::DebugVictory) << name;
        EXPECT_NE(*command, MatchCommand::CloseEndScreen) << name;
    }
    for (const char *name : {"Esc", "Return", "Delete", "Tab", "F1", "W", "Z"})
        EXPECT_EQ(keys.commandOf(name), std::nullopt) << name;
}

} // namespace
} // namespace equilo
