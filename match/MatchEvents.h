#pragma once
// What the rules of a tick did, told while they do it and in that order, so
// that whoever shows the match can follow each change at once. Every handler
// does nothing by default: a run that shows nothing passes a plain MatchEvents.

#include "world/MatchState.h"

#include <cstdint>

namespace equilo {

// Subject index has made its move and met the others. from* is where it stood
// at the start of the move (where it was last seen), to* where it is now.
struct SubjectMove {
    int index = 0;
    std::int32_t fromLeft = 0, fromTop = 0;
    std::int32_t toLeft = 0, toTop = 0;
};

class MatchEvents {
public:
    MatchEvents() = default;
    MatchEvents(const MatchEvents &) = delete;
    MatchEvents &operator=(const MatchEvents &) = delete;
    virtual ~MatchEvents() = default;

    // The zoom keys changed the zoom, before anyone moved.
    virtual void zoomChanged() {}
    virtual void subjectMoved(const SubjectMove &) {}
    // The last tick's blast is to be cleared or the grenade key was pressed:
    // the charge or the blast may come or go now.
    virtual void grenadeStepDue() {}
    // The blast of the last tick is over.
    virtual void blastOver() {}
    // A charge of slot was laid at the view point at (its top-left corner).
    virtual void chargeLaid(const GrenadeSlot &, ViewPoint) {}
    // The charge of slot, laid at the view point at, went off there.
    virtual void chargeWentOff(const GrenadeSlot &, ViewPoint) {}
    // Every subject has moved: this is where they stand for this tick.
    virtual void subjectsSettled() {}
    // The page followed the player to a new place.
    virtual void pageMoved() {}
};

} // namespace equilo
