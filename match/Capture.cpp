// SPDX-License-Identifier: GPL-3.0-or-later
#include "match/Capture.h"

namespace equilo {

void applyCapture(MatchState &state, int index, MatchEvents &events)
{
    Subject &q = state.level.subjectStorage[std::size_t(index)];
    if (q.kind == SubjectKind::RedCircle && q.active) {
        // Cleared before the count and the event, so another touch of this circle counts nothing.
        q.active = false;
        ++state.tally.caughtCount;
        events.redCircleCaught(index);
    }
    // The square stays active here, so a later contact can report it again.
    if (q.kind == SubjectKind::GreenSquare && q.active)
        events.greenSquareHurt(index);
}

} // namespace equilo
