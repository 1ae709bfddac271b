// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the rules of a tick did, in world terms, told while they do it and in
// that order, so that whoever shows the match (pictures, sounds, boxes) can
// follow each change at once. Every handler does nothing by default: a run
// that shows nothing passes a plain MatchEvents.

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
    // The player touched red circle index while it was in play: it is caught
    // and out of play.
    virtual void redCircleCaught(int /*index*/) {}
    // The player touched green square index while it was in play: it is hurt
    // and stays in play.
    virtual void greenSquareHurt(int /*index*/) {}
    // The blast of the last tick is over.
    virtual void blastOver() {}
    // A charge of slot was laid at the world point (slot.x, slot.y), its
    // top-left corner.
    virtual void chargeLaid(const GrenadeSlot &) {}
    // The charge of slot went off where it lay, (slot.x, slot.y); its blast
    // lasts until the next tick. Told before the blast takes anyone.
    virtual void chargeSetOff(const GrenadeSlot &) {}
    // The blast took the player out of play.
    virtual void playerBlown() {}
    // Every subject has moved: this is where they stand for this tick.
    virtual void subjectsSettled() {}
    // The page followed the player to a new place.
    virtual void pageMoved() {}
    // The match ended in this tick with result; the last event of the tick.
    virtual void matchEnded(MatchResult /*result*/) {}
};

// Tells each event to first, then to second.
class BothEvents final : public MatchEvents {
public:
    BothEvents(MatchEvents &first, MatchEvents &second) : first_(first), second_(second) {}

    void zoomChanged() override
    {
        both([](MatchEvents &e) { e.zoomChanged(); });
    }
    void subjectMoved(const SubjectMove &move) override
    {
        both([&](MatchEvents &e) { e.subjectMoved(move); });
    }
    void redCircleCaught(int index) override
    {
        both([&](MatchEvents &e) { e.redCircleCaught(index); });
    }
    void greenSquareHurt(int index) override
    {
        both([&](MatchEvents &e) { e.greenSquareHurt(index); });
    }
    void blastOver() override
    {
        both([](MatchEvents &e) { e.blastOver(); });
    }
    void chargeLaid(const GrenadeSlot &slot) override
    {
        both([&](MatchEvents &e) { e.chargeLaid(slot); });
    }
    void chargeSetOff(const GrenadeSlot &slot) override
    {
        both([&](MatchEvents &e) { e.chargeSetOff(slot); });
    }
    void playerBlown() override
    {
        both([](MatchEvents &e) { e.playerBlown(); });
    }
    void subjectsSettled() override
    {
        both([](MatchEvents &e) { e.subjectsSettled(); });
    }
    void pageMoved() override
    {
        both([](MatchEvents &e) { e.pageMoved(); });
    }
    void matchEnded(MatchResult result) override
    {
        both([&](MatchEvents &e) { e.matchEnded(result); });
    }

private:
    template <typename Tell>
    void both(Tell tell)
    {
        tell(first_);
        tell(second_);
    }

    MatchEvents &first_;
    MatchEvents &second_;
};

} // namespace equilo
