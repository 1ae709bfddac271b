// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which pressed key means which game key during play. A pressed key is named
// as the window names it: "Left", "Space", "Pause", a Latin letter "W", a digit,
// a character of the main row ("=", "-", "+") or a numeric-pad key ("Num+").
// A binding only maps a pressed key to a command: the commands, and the key
// scripts and replays that store them, never change.

#include "match/MatchCommand.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace equilo {

// What the player may bind.
enum class PlayAction : std::uint8_t { Left, Up, Right, Down, Grenade, ZoomIn, ZoomOut, Pause };
constexpr int kPlayActionCount = 8;
// So many keys may stand for one action.
constexpr std::size_t kKeysPerAction = 3;

// The name of an action in the stored settings ("Left", "Grenade", ...).
std::string_view storedNameOf(PlayAction action);

// A key name the window can produce.
bool isKnownKeyName(std::string_view name);
// Keys with a fixed meaning of their own (Esc, Enter, Delete, Tab, F1, F11):
// never bound.
bool isReservedKey(std::string_view name);

class KeyBindings {
public:
    // Today's keys: the arrows, Space, the numeric pad's + and - with the main
    // row's +, = and -, and Pause or P.
    static KeyBindings defaults();

    const std::vector<std::string> &keysOf(PlayAction action) const
    {
        return keys_[static_cast<std::size_t>(action)];
    }
    // The action a key is bound to, if any.
    std::optional<PlayAction> actionOf(std::string_view key) const;
    // The command a pressed key stands for; nothing when it is bound to no
    // action (the window's fixed keys then apply).
    std::optional<MatchCommand> commandOf(std::string_view key) const;

    // Replaces the keys of one action; refused (false, nothing changed) when
    // a key is unknown, reserved, repeated, bound to another action, or
    // there are more than kKeysPerAction of them.
    bool setKeys(PlayAction action, const std::vector<std::string> &keys);

    bool operator==(const KeyBindings &) const = default;

private:
    std::array<std::vector<std::string>, kPlayActionCount> keys_;
};

// The stored form of an action's keys: the names joined by single spaces.
std::string joinKeyNames(const std::vector<std::string> &keys);
std::vector<std::string> splitKeyNames(std::string_view stored);

} // namespace equilo
