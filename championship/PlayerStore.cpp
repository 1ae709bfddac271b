// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/PlayerStore.h"

namespace equilo {

// Turns an entry into its row's cells; the score comes second here though it is the last field of
// PlayerTotals, so this order sets the columns.
std::array<std::string, 6> championshipRowTexts(const ChampionshipEntry &entry)
{
    return {entry.login,
            std::to_string(entry.totals.score),
            std::to_string(entry.totals.caught),
            std::to_string(entry.totals.victories),
            std::to_string(entry.totals.defeats),
            std::to_string(entry.totals.tribunals)};
}

} // namespace equilo
