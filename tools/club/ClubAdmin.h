// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What `equilo-club` does to a database: create a club in it, bring an
// older club up to this build's schema, and give each machine a role of its
// own. Each change is one transaction: it lands whole or not at all, a club
// newer than this build is never touched, and no role the club did not make
// is ever changed.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace equilo {

// How many connections one machine may hold at once: the game needs one,
// and one more while the club dialog tries a new connection string.
inline constexpr int kDefaultMachineConnections = 4;
inline constexpr int kMaxMachineConnections = 1000;

struct ClubInitOptions {
    std::string clubName; // empty: the database's name
    // The group of the club's machines; empty: the database's name and
    // "_machines". It must not exist yet.
    std::string machinesGroup;
    // The game's levels the club counts as shipped; empty: the game's own
    // levels folder.
    std::filesystem::path levelsFolder;
};

struct ClubUpgradeOptions {
    // For a club made before machines had roles of their own, as for init.
    std::string machinesGroup;
    // How long upgrade waits for a table a connection holds before it gives
    // up, changing nothing.
    std::chrono::milliseconds lockTimeout{10000};
    // As for init.
    std::filesystem::path levelsFolder;
};

struct MachineOptions {
    std::string name; // the machine's role: [a-z][a-z0-9_]*, at most 63 bytes
    // The role's password; none for a machine that logs in with a client
    // certificate whose CN is its name (`cert` in pg_hba.conf).
    std::optional<std::string> password;
    int connectionLimit = kDefaultMachineConnections;
};

struct ClubAdminOutcome {
    bool ok = false;
    std::string message; // for the administrator, in Russian
};

struct ClubMachine {
    std::string name;
    int connectionLimit = 0; // -1: no limit
    long long connections = 0;
    bool canLogIn = true;
};

struct ClubMachineList {
    ClubAdminOutcome outcome;
    std::vector<ClubMachine> machines;
};

ClubAdminOutcome initClub(const std::string &conninfo, const ClubInitOptions &options);
ClubAdminOutcome upgradeClub(const std::string &conninfo, const ClubUpgradeOptions &options = {});

ClubAdminOutcome addMachine(const std::string &conninfo, const MachineOptions &machine);
// Ends the machine's connections and drops its role.
ClubAdminOutcome removeMachine(const std::string &conninfo, const std::string &name);
ClubMachineList listMachines(const std::string &conninfo);

// Whether name may be a machine's role.
bool isMachineName(const std::string &name);

} // namespace equilo
