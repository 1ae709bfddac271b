// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SettingsKeeper.h"

namespace equilo {

// Holds the settings in memory and writes them back to the account store at each change. Both
// kinds are loaded here, in the order of MachineSettings' base classes. A setter changes its field
// first and then calls the saver of that field's kind, so current() already shows the new value
// whether or not the write succeeds.
SettingsKeeper::SettingsKeeper(AccountStore &accountStore)
    : accountStore_(accountStore), settings_{loadGameSettings(accountStore),
                                             loadInterfaceSettings(accountStore)}
{
}

void SettingsKeeper::attachCues(CueSwitch *cues)
{
    cues_ = cues;
    // The switch may come after the settings were loaded, so it takes over the present sound
    // setting at once. The pointer is kept and used later: the switch must outlive its use here,
    // or be detached with null.
    if (cues_)
        cues_->setMuted(!settings_.soundOn);
}

void SettingsKeeper::setFullscreen(bool fullscreen)
{
    settings_.fullscreen = fullscreen;
    gameChanged();
}

void SettingsKeeper::setSoundOn(bool soundOn)
{
    settings_.soundOn = soundOn;
    if (cues_)
        cues_->setMuted(!soundOn);
    gameChanged();
}

void SettingsKeeper::setLastLogin(const std::string &login)
{
    settings_.lastLogin = login;
    gameChanged();
}

void SettingsKeeper::setClub(const std::string &conninfo)
{
    settings_.club = conninfo;
    gameChanged();
}

void SettingsKeeper::setKeys(const KeyBindings &keys)
{
    settings_.keys = keys;
    interfaceChanged();
}

void SettingsKeeper::setGamepadOn(bool on)
{
    settings_.gamepadOn = on;
    interfaceChanged();
}

void SettingsKeeper::setLanguage(Language language)
{
    settings_.language = language;
    interfaceChanged();
}

void SettingsKeeper::setWindowScale(int scale)
{
    // A refused scale changes nothing and saves nothing.
    if (scale < 0 || scale > kMaxWindowScale)
        return;
    settings_.windowScale = scale;
    interfaceChanged();
}

void SettingsKeeper::setSmoothMotion(bool on)
{
    settings_.smoothMotion = on;
    interfaceChanged();
}

void SettingsKeeper::setTownMap(bool on)
{
    settings_.townMap = on;
    interfaceChanged();
}

void SettingsKeeper::setTimeAndCircles(bool on)
{
    settings_.timeAndCircles = on;
    interfaceChanged();
}

// A store that refuses the write (another build's, a locked or read-only
// file) leaves the change in force for this run only.
void SettingsKeeper::gameChanged() { saveGameSettings(accountStore_, settings_); }

// A new setter must call the saver of its own field's kind; the other one would leave the change
// unsaved.
void SettingsKeeper::interfaceChanged() { saveInterfaceSettings(accountStore_, settings_); }

} // namespace equilo
