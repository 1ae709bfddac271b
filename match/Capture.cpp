#include "match/Capture.h"

#include "platform/Toolkit.h"

namespace equilo {

void applyCapture(MatchState &state, Person &q, Toolkit &toolkit)
{
    if (q.kind == PersonKind::RedCircle && q.active) {
        q.active = false;
        ++state.tally.caughtCount;
        toolkit.playCue("capture");
    }
    if (q.kind == PersonKind::GreenSquare && q.active)
        toolkit.playCue("dog");
}

} // namespace equilo
