// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/GameSettings.h"

#include <exception>

namespace equilo {

namespace {

// Translates between GameSettings and the named values in the account store. Loading starts from
// the defaults and overwrites a field only when its entry exists with the expected type, so one
// bad entry leaves the others intact. Saving writes all four fields under the same names, which
// must not change if settings already stored are to be found again.
constexpr const char *kFullscreen = "Fullscreen";
constexpr const char *kSound = "Sound";
constexpr const char *kLastLogin = "LastLogin";
constexpr const char *kClub = "Club";

// A flag is stored as the integer 0 or 1; anything else is not trusted.
void readFlag(const AccountStore::Settings &stored, const char *name, bool &flag)
{
    const auto found = stored.find(name);
    if (found == stored.end())
        return;
    // get_if gives null for another type: the integer 1 sets the flag to true, while the integer 2
    // or a text leaves the default.
    const auto *number = std::get_if<std::int64_t>(&found->second);
    if (number && (*number == 0 || *number == 1))
        flag = *number == 1;
}

} // namespace

GameSettings loadGameSettings(AccountStore &accountStore)
{
    GameSettings settings;
    AccountStore::Settings stored;
    try {
        stored = accountStore.readSettings();
    } catch (const std::exception &) {
        return settings; // an unreadable store is reported by the account code
    }
    readFlag(stored, kFullscreen, settings.fullscreen);
    readFlag(stored, kSound, settings.soundOn);
    if (const auto found = stored.find(kLastLogin); found != stored.end())
        if (const auto *login = std::get_if<std::string>(&found->second))
            settings.lastLogin = *login;
    if (const auto found = stored.find(kClub); found != stored.end())
        if (const auto *club = std::get_if<std::string>(&found->second))
            settings.club = *club;
    return settings;
}

bool saveGameSettings(AccountStore &accountStore, const GameSettings &settings)
{
    try {
        // The flags are converted to int64 because readFlag accepts no other type.
        accountStore.writeSettings({
            {kFullscreen, std::int64_t(settings.fullscreen ? 1 : 0)},
            {kSound, std::int64_t(settings.soundOn ? 1 : 0)},
            {kLastLogin, settings.lastLogin},
            {kClub, settings.club},
        });
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace equilo
