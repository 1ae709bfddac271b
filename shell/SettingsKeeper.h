// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The machine's settings while the game runs, both kinds of them in the
// account store's settings table: read once, changed from any window, saved
// at each change, and the sound setting applied to the cue switch. A change
// writes the keys of its own kind (GameSettings' or InterfaceSettings'), as
// each kind is saved on its own; a store that refuses the write keeps the
// change for this run only.

#include "championship/AccountStore.h"
#include "platform/CueSwitch.h"
#include "shell/GameSettings.h"
#include "shell/InterfaceSettings.h"

#include <string>

namespace equilo {

// Every setting of the machine: fullscreen, sound, the last player and the
// club, and how the game is played and read. Compares with either kind.
struct MachineSettings : GameSettings, InterfaceSettings {
    using GameSettings::operator==;
    using InterfaceSettings::operator==;
};

class SettingsKeeper {
public:
    explicit SettingsKeeper(AccountStore &accountStore);
    SettingsKeeper(const SettingsKeeper &) = delete;
    SettingsKeeper &operator=(const SettingsKeeper &) = delete;

    const MachineSettings &current() const { return settings_; }
    // The switch the sound setting drives from now on (may be null).
    void attachCues(CueSwitch *cues);
    // Whether the cues are known to sound nowhere (no sound device), whatever
    // the setting says.
    bool soundDeviceMissing() const { return cues_ && cues_->deviceMissing(); }

    void setFullscreen(bool fullscreen);
    void setSoundOn(bool soundOn);
    void setLastLogin(const std::string &login);
    void setClub(const std::string &conninfo);

    void setKeys(const KeyBindings &keys);
    void setGamepadOn(bool on);
    void setLanguage(Language language);
    void setWindowScale(int scale); // 0 (automatic) .. kMaxWindowScale; others are refused
    void setSmoothMotion(bool on);
    void setTownMap(bool on);
    void setTimeAndCircles(bool on);

private:
    void gameChanged();
    void interfaceChanged();

    AccountStore &accountStore_;
    MachineSettings settings_;
    CueSwitch *cues_ = nullptr;
};

} // namespace equilo
