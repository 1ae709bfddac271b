// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow/KeyBindings.h"

#include <algorithm>

namespace equilo {

namespace {

// Turns the name of a pressed key into a play action, and that into a match command, and checks a
// new key list before it replaces an old one. The tables and the bindings are indexed by the
// number of the PlayAction, so they must all follow the order of that enum. A key belongs to at
// most one action: setKeys refuses a key another action holds, which lets actionOf stop at its
// first find. The last two functions turn a key list into space-separated text and back.
constexpr std::array<std::string_view, kPlayActionCount> kStoredNames = {
    "Left", "Up", "Right", "Down", "Grenade", "ZoomIn", "ZoomOut", "Pause",
};

// A list one entry short would still compile, with the last action silently given a zero command.
constexpr std::array<MatchCommand, kPlayActionCount> kCommands = {
    MatchCommand::SteerLeft, MatchCommand::SteerUp, MatchCommand::SteerRight, MatchCommand::SteerDown,
    MatchCommand::Grenade,   MatchCommand::ZoomIn,  MatchCommand::ZoomOut,    MatchCommand::Pause,
};

constexpr std::array<std::string_view, 17> kNamedKeys = {
    "Left", "Up",        "Right",  "Down",   "Space", "Pause", "Esc",    "Return",   "Enter",
    "Tab",  "Backspace", "Insert", "Delete", "Home",  "End",   "PageUp", "PageDown",
};

constexpr std::array<std::string_view, 6> kReservedKeys = {"Esc",    "Return", "Enter",
                                                           "Delete", "Tab",    "F1"};

bool isFunctionKey(std::string_view name)
{
    // At most two characters follow the F, so the number below cannot overflow.
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F')
        return false;
    int number = 0;
    for (const char c : name.substr(1)) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    // "F12" gives 12 and passes, "F13" is out of range, and "F01" gives 1 but falls to the leading
    // zero test.
    return number >= 1 && number <= 12 && name[1] != '0';
}

bool isPrintableCharacter(std::string_view name)
{
    // A letter is known by its capital alone. The space is left out because it separates the
    // stored names.
    return name.size() == 1 && name[0] > ' ' && name[0] < 0x7f && !(name[0] >= 'a' && name[0] <= 'z');
}

} // namespace

std::string_view storedNameOf(PlayAction action)
{
    return kStoredNames[static_cast<std::size_t>(action)];
}

bool isKnownKeyName(std::string_view name)
{
    if (std::find(kNamedKeys.begin(), kNamedKeys.end(), name) != kNamedKeys.end())
        return true;
    if (isFunctionKey(name) || isPrintableCharacter(name))
        return true;
    // The numeric pad: its digits, operators and point.
    return name.size() == 4 && name.substr(0, 3) == "Num" &&
           std::string_view("0123456789+-*/.").find(name[3]) != std::string_view::npos;
}

bool isReservedKey(std::string_view name)
{
    // F11 switches fullscreen; the others answer boxes, leave or edit.
    return name == "F11" ||
           std::find(kReservedKeys.begin(), kReservedKeys.end(), name) != kReservedKeys.end();
}

KeyBindings KeyBindings::defaults()
{
    KeyBindings bindings;
    // These lists bypass the checks of setKeys, so its limits on count and repeats must be kept
    // here by hand.
    bindings.keys_ = {{
        {"Left"},
        {"Up"},
        {"Right"},
        {"Down"},
        {"Space"},
        {"Num+", "+", "="},
        {"Num-", "-"},
        {"Pause", "P"},
    }};
    return bindings;
}

std::optional<PlayAction> KeyBindings::actionOf(std::string_view key) const
{
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (std::find(keys_[i].begin(), keys_[i].end(), key) != keys_[i].end())
            return static_cast<PlayAction>(i);
    return std::nullopt;
}

std::optional<MatchCommand> KeyBindings::commandOf(std::string_view key) const
{
    const auto action = actionOf(key);
    if (!action)
        return std::nullopt;
    return kCommands[static_cast<std::size_t>(*action)];
}

bool KeyBindings::setKeys(PlayAction action, const std::vector<std::string> &keys)
{
    if (keys.size() > kKeysPerAction)
        return false;
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        // The search covers just the keys before this one and returns key itself when none is
        // equal: in {"A", "B", "A"} the third finds the first and is refused.
        if (!isKnownKeyName(*key) || isReservedKey(*key) || std::find(keys.begin(), key, *key) != key)
            return false;
        // A key this action already holds may stay. To move a key between actions, take it from
        // its holder first.
        const auto holder = actionOf(*key);
        if (holder && *holder != action)
            return false;
    }
    // Reached once every key has passed, so a refusal leaves the old list whole. An empty list
    // passes too and unbinds the action.
    keys_[static_cast<std::size_t>(action)] = keys;
    return true;
}

std::string joinKeyNames(const std::vector<std::string> &keys)
{
    std::string joined;
    for (const std::string &key : keys) {
        if (!joined.empty())
            joined += ' ';
        joined += key;
    }
    return joined;
}

std::vector<std::string> splitKeyNames(std::string_view stored)
{
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start <= stored.size()) {
        // Without a further space find gives npos, which min cuts to the length. "Num+ +" gives
        // "Num+" with end 4, then "+" with end 6, and start 7 ends the loop.
        const std::size_t end = std::min(stored.find(' ', start), stored.size());
        keys.emplace_back(stored.substr(start, end - start));
        start = end + 1;
    }
    // "" is no key at all; any other empty piece (two spaces) stays to be refused.
    if (keys.size() == 1 && keys.front().empty())
        keys.clear();
    return keys;
}

} // namespace equilo
