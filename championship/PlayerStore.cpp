// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/PlayerStore.h"

namespace equilo {

std::array<std::string, 6> championshipRowTexts(const ChampionshipEntry &entry)
{
    return {entry.login,
            std::to_string(entry.score),
            std::to_string(entry.caught),
            std::to_string(entry.victories),
            std::to_string(entry.defeats),
            std::to_string(entry.tribunals)};
}

} // namespace equilo
