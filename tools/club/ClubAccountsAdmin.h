// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The administrator's work on a club's players, sessions and results, and
// what the club keeps: each call is one transaction on the database given
// as its owner, and its outcome's message is what equilo-club prints.

#include "championship/ClubKey.h"
#include "tools/club/ClubAdmin.h"

#include <optional>
#include <string>

namespace equilo {

// How long a session lasts, in days (1 to 3650).
ClubAdminOutcome setSessionDays(const std::string &conninfo, int days);
// The sessions of one player, or of all when login is empty.
ClubAdminOutcome listSessions(const std::string &conninfo, const std::string &login);
ClubAdminOutcome endSessions(const std::string &conninfo, const std::string &login);
// Removes a result by its id (a UUID) or its number, and recomputes the
// totals of its player from his checked results.
ClubAdminOutcome removeResult(const std::string &conninfo, const std::string &id);
ClubAdminOutcome setBanned(const std::string &conninfo, const std::string &login, bool banned);
ClubAdminOutcome renamePlayer(const std::string &conninfo, const std::string &login,
                              const std::string &newLogin);
// Gives the player `password` (the administrator hands it to him); at his
// next login he chooses his own. The key is derived at `cost`.
ClubAdminOutcome resetPassword(const std::string &conninfo, const std::string &login,
                               const std::string &password,
                               ClubKeyCost cost = ClubKeyCost::interactive());
// What grows: players, results, replays, sessions and their sizes.
ClubAdminOutcome clubStatus(const std::string &conninfo);
// Drops expired sessions and the replays no player needs any more.
ClubAdminOutcome pruneClub(const std::string &conninfo);

} // namespace equilo
