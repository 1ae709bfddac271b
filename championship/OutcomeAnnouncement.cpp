// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/OutcomeAnnouncement.h"

#include "platform/Texts.h"

namespace equilo {

namespace {

// The texts of the machine's own championship, which a club shares.
std::string storeText(const char *source) { return translated("ChampionshipStore", source); }

} // namespace

bool outcomeCounts(const MatchOutcome &outcome)
{
    return !outcome.debugVictory && !outcome.nothingToCatch;
}

void announceOutcome(Toolkit &toolkit, std::int32_t result)
{
    switch (result) {
    case 0: toolkit.message(storeText("ПОБЕДА"), storeText("Исход матча"), BoxIcon::None); break;
    case 1: toolkit.message(storeText("Поражение"), storeText("Исход матча"), BoxIcon::None); break;
    case 2: toolkit.message(storeText("Трибунал"), storeText("Исход матча"), BoxIcon::None); break;
    default: break;
    }
}

} // namespace equilo
