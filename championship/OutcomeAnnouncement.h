// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The box a finished match that counts shows, the same whichever store keeps
// the players: "ПОБЕДА", "Поражение" or "Трибунал" under "Исход матча".

#include "platform/Toolkit.h"
#include "world/FinishedMatch.h"

namespace equilo {

// Whether a finished match counts for a championship at all: neither a
// victory forced with the debug key nor one on a level with no red circle.
bool outcomeCounts(const FinishedMatch &outcome);

// The outcome's box; none for a match left with Esc (no result).
void announceOutcome(Toolkit &toolkit, MatchResult result);

} // namespace equilo
