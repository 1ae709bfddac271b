// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/OutcomeAnnouncement.h"

#include "platform/Texts.h"

namespace equilo {

// Decides whether a finished match counts and shows the box naming its result. The two are
// independent: announceOutcome sees only the result, not the debug or empty-level marks, so
// testing those is left to the caller.
bool outcomeCounts(const FinishedMatch &outcome)
{
    return !outcome.debugVictory && !outcome.nothingToCatch;
}

void announceOutcome(Toolkit &toolkit, MatchResult result)
{
    // The texts of the machine's own championship, which a club shares.
    const char *text = nullptr;
    switch (result) {
    case MatchResult::Victory: text = markedText("ChampionshipStore", "ПОБЕДА"); break;
    case MatchResult::Defeat: text = markedText("ChampionshipStore", "Поражение"); break;
    case MatchResult::Tribunal: text = markedText("ChampionshipStore", "Трибунал"); break;
    // None leaves text null, so it returns before the box is built.
    case MatchResult::None: return;
    }
    toolkit.message(translated("ChampionshipStore", text),
                    translated("ChampionshipStore", "Исход матча"), BoxIcon::None);
}

} // namespace equilo
