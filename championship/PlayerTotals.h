// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player's counters as one value: what an account keeps, what a club
// sends back at login and what a row of the championship table shows.

#include <cstdint>

namespace equilo {

struct PlayerTotals {
    std::int32_t caught = 0;
    std::int32_t victories = 0;
    std::int32_t defeats = 0;
    std::int32_t tribunals = 0;
    std::int32_t score = 0; // best matchScore of a victory

    friend bool operator==(const PlayerTotals &, const PlayerTotals &) = default;
};

} // namespace equilo
