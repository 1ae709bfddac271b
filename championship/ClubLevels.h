// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The club's towns as a machine sees them: the random town, the game's own
// levels, and the towns its players publish, which count in the championship
// once the club's administrator approves them (until then, in their own
// table only).

#include "championship/LevelIdentity.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace equilo {

enum class ClubLevelState {
    Shipped,   // the random town or one of the game's levels
    Published, // a player's town: its own table, not the championship
    Approved,  // a player's town the administrator let into the championship
};

struct ClubLevel {
    LevelIdentity identity;
    std::string name;
    ClubLevelState state = ClubLevelState::Published;
    std::string publisher; // the login of who published it; empty for the game's own
    std::string publishedAt;
    // The club's verifier has read the town and found it is the identity
    // it is listed under; until then no result on it counts.
    bool confirmed = false;

    friend bool operator==(const ClubLevel &, const ClubLevel &) = default;
};

// The most bytes of a level file a club keeps.
inline constexpr std::size_t kClubMaxLevelBytes = std::size_t(256) << 10;

// A town's name the club keeps: as a login, 1 to 256 bytes of UTF-8 without
// control characters, and no spaces at either end.
bool clubAcceptsLevelName(std::string_view name);

// The most towns one player may publish in a club.
inline constexpr int kClubMostPublishedLevels = 100;

// What publishing a town came to.
struct ClubPublishing {
    enum class Status {
        Published,    // new to the club
        Known,        // the club had it already: name is the name it keeps
        Unauthorized, // no player logged in with that session
        Refused,      // a name, a body or an identity the club does not take
        TooMany,      // the player has published as many towns as a club takes of one
    } status = Status::Refused;
    LevelIdentity identity;
    std::string name;
    // Known: withdrawn by the administrator, the town counts nowhere.
    bool withdrawn = false;
};

} // namespace equilo
