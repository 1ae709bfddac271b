// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/OutcomeAnnouncement.h"

#include "platform/Texts.h"

namespace equilo {

bool outcomeCounts(const MatchOutcome &outcome)
{
    return !outcome.debugVictory && !outcome.nothingToCatch;
}

void announceOutcome(Toolkit &toolkit, std::int32_t result)
{
    // The texts of the machine's own championship, which a club shares.
    const char *text = nullptr;
    switch (result) {
    case 0: text = markedText("ChampionshipStore", "ПОБЕДА"); break;
    case 1: text = markedText("ChampionshipStore", "Поражение"); break;
    case 2: text = markedText("ChampionshipStore", "Трибунал"); break;
    default: return;
    }
    toolkit.message(translated("ChampionshipStore", text),
                    translated("ChampionshipStore", "Исход матча"), BoxIcon::None);
}

} // namespace equilo
