// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The club's towns on the administrator's side: the game's own levels read
// from its levels folder and registered as shipped (by init, upgrade and
// `levels sync`), the list of every town, and approving or withdrawing one.
// The administrator's program runs the game's reader, so an approval checks
// the town's body against the identity it is kept under.

#include "championship/LevelIdentity.h"
#include "tools/club/ClubAdmin.h"

#include <filesystem>
#include <string>
#include <vector>

namespace equilo {

class PgConnection;

// The game's levels folder: the installed one beside this program, else the
// source tree's this build was made from; empty when neither exists.
std::filesystem::path gameLevelsFolder();

struct ShippedLevel {
    LevelIdentity identity;
    std::string name; // the file's name without .eqv
    std::string body;
};

struct ShippedLevels {
    std::vector<ShippedLevel> levels; // by file name
    std::vector<std::string> refused; // a line for each file the game cannot play
};

// Every .eqv file of folder (the game's own when empty), read as the game
// reads them.
ShippedLevels readShippedLevels(const std::filesystem::path &folder);

// Registers them in the club db has open (inside the caller's transaction);
// the number that were new to it.
int registerShippedLevels(PgConnection &db, const ShippedLevels &shipped);

// What was registered, for the administrator.
std::string shippedLevelsReport(const ShippedLevels &shipped, int registered);

// What was registered, for the administrator.
std::string shippedLevelsReport(const ShippedLevels &shipped, int registered);

// `levels sync`: registers the game's levels of folder.
ClubAdminOutcome syncClubLevels(const std::string &conninfo, const std::filesystem::path &folder);

struct ClubLevelListing {
    LevelIdentity identity;
    std::string name;
    std::string state; // shipped, published, approved or withdrawn
    bool confirmed = false;
    std::string publisher; // empty for none
    std::string publishedAt;
    long long players = 0; // who played it, in its table
    std::string refusal;   // why the verifier withdrew it
};

struct ClubLevelList {
    ClubAdminOutcome outcome;
    std::vector<ClubLevelListing> levels;
};
ClubLevelList listClubLevels(const std::string &conninfo);

// The verifier's reading of the towns published since its last pass: each
// is confirmed, or withdrawn when its body is not the town its publisher
// claimed ("identity: why" for each of those). Each town in a transaction
// of its own, taken with SKIP LOCKED.
std::vector<std::string> confirmPublishedLevels(PgConnection &db);

// `levels approve`: a published (or withdrawn) town joins the championship;
// refused, and withdrawn, when its body is not the town of its identity.
ClubAdminOutcome approveClubLevel(const std::string &conninfo, const std::string &identity);
// `levels withdraw`: the town counts nowhere from now on.
ClubAdminOutcome withdrawClubLevel(const std::string &conninfo, const std::string &identity);

} // namespace equilo
