// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings of this machine, not of a player: fullscreen, sound and the
// last player who logged in. They live in the account store beside the
// accounts. A store without them, or one that cannot be read, leaves the
// game on the defaults; one that cannot be written keeps the changes for
// this run only.

#include "championship/AccountStore.h"
#include "platform/CueSwitch.h"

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

// The settings while the game runs: read once, changed from any window,
// saved at each change, and the sound setting applied to the cue switch.
class SettingsKeeper {
public:
    explicit SettingsKeeper(AccountStore &accountStore);
    SettingsKeeper(const SettingsKeeper &) = delete;
    SettingsKeeper &operator=(const SettingsKeeper &) = delete;

    const GameSettings &current() const { return settings_; }
    // The switch the sound setting drives from now on (may be null).
    void attachCues(CueSwitch *cues);
    // Whether the cues are known to sound nowhere (no sound device), whatever
    // the setting says.
    bool soundDeviceMissing() const { return cues_ && cues_->deviceMissing(); }

    void setFullscreen(bool fullscreen);
    void setSoundOn(bool soundOn);
    void setLastLogin(const std::string &login);
    void setClub(const std::string &conninfo);

private:
    void changed();

    AccountStore &accountStore_;
    GameSettings settings_;
    CueSwitch *cues_ = nullptr;
};

} // namespace equilo
