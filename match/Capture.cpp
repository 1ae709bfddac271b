#include "match/Capture.h"

#include "platform/Toolkit.h"

namespace equilo {

void applyCapture(MatchState &state, Subject &q, Toolkit &toolkit)
{
    if (q.kind == SubjectKind::RedCircle && q.active) {
        q.active = false;
        ++state.tally.caughtCount;
        toolkit.playCue("capture");
    }
    if (q.kind == SubjectKind::GreenSquare && q.active)
        toolkit.playCue("dog");
}

} // namespace equilo
