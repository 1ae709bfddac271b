// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings of this machine, not of a player: fullscreen, sound and the
// last player who logged in. They live in the account store beside the
// accounts. A store without them, or one that cannot be read, leaves the
// game on the defaults; one that cannot be written keeps the changes for
// this run only.

#include "championship/AccountStore.h"

#include <string>

namespace equilo {

struct GameSettings {
    bool fullscreen = false;
    bool soundOn = true;
    std::string lastLogin; // empty until someone has logged in
    std::string club;      // the club's connection string; empty: no club

    bool operator==(const GameSettings &) const = default;
};

// Never raises. A setting stored with the wrong type or value falls back to
// its own default; the others are still read.
GameSettings loadGameSettings(AccountStore &accountStore);
// False, the store left as it was, when the store refuses the write.
bool saveGameSettings(AccountStore &accountStore, const GameSettings &settings);

} // namespace equilo
