// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The machine's choices of how the game is played and read: the key
// bindings, the gamepad, the language and how the game window is drawn. They live in the account store's
// settings table beside GameSettings; a value stored wrong falls back to its
// own default, and a store that cannot be written keeps the change for this
// run only.

#include "championship/AccountStore.h"
#include "gamewindow/KeyBindings.h"
#include "gamewindow/ViewLook.h"

#include <functional>
#include <string>

namespace equilo {

enum class Language : std::uint8_t { Russian, English };

// "ru" and "en", as stored and as given on the command line.
std::string_view languageCode(Language language);
std::optional<Language> languageFromCode(std::string_view code);

inline constexpr int kMaxWindowScale = 4;

struct InterfaceSettings {
    KeyBindings keys = KeyBindings::defaults();
    bool gamepadOn = true;
    Language language = Language::Russian;
    // How the game window is drawn. windowScale 0 picks the largest whole
    // factor that fits the screen; 1..kMaxWindowScale is the player's own.
    int windowScale = 0;
    bool smoothMotion = false;   // subjects drawn between ticks along their step
    bool townMap = false;        // the whole town at a small scale in a corner
    bool timeAndCircles = false; // the play time and the red circles left beside the counter

    bool operator==(const InterfaceSettings &) const = default;
};

// The switches a run of the game window draws by.
inline ViewLook viewLook(const InterfaceSettings &settings)
{
    return {settings.smoothMotion, settings.townMap, settings.timeAndCircles};
}

// Never raises.
InterfaceSettings loadInterfaceSettings(AccountStore &store);
// False, the store left as it was, when the store refuses the write.
bool saveInterfaceSettings(AccountStore &store, const InterfaceSettings &settings);

} // namespace equilo
