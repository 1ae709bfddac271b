// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What `equilo-club` does to a database: create a club in it, or bring an
// older club up to this build's schema. Each is one transaction: it lands
// whole or not at all, and a club newer than this build is never touched.

#include <filesystem>
#include <optional>
#include <string>

namespace equilo {

struct ClubInitOptions {
    std::string clubName; // empty: the database's name
    std::string role = "equilo_club";
    // The machines' role's password; nothing leaves an existing role's
    // password as it is and a new role without one.
    std::optional<std::string> rolePassword;
    // The game's levels the club counts as shipped; empty: the game's own
    // levels folder.
    std::filesystem::path levelsFolder;
};

struct ClubAdminOutcome {
    bool ok = false;
    std::string message; // for the administrator, in Russian
};

ClubAdminOutcome initClub(const std::string &conninfo, const ClubInitOptions &options);
ClubAdminOutcome upgradeClub(const std::string &conninfo, const std::string &role,
                             const std::filesystem::path &levelsFolder = {});

} // namespace equilo
