// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A MatchEvents listener that writes down every event as a short line, in
// the order told: what a rules test compares.

#include "match/MatchEvents.h"

#include <string>
#include <vector>

namespace equilo::test {

using Events = std::vector<std::string>;

// Turns callbacks into text so that a test can compare a whole run of them with one literal list.
// Each callback appends a line to events, and take() hands that list over and leaves it empty for
// the next step. A move's line holds only the index, so its full coordinates go to moves, which
// take() leaves alone and which grows for the life of the log.
class EventLog final : public MatchEvents {
public:
    void zoomChanged() override { events.push_back("zoom"); }
    void subjectMoved(const SubjectMove &move) override
    {
        events.push_back("move " + std::to_string(move.index));
        moves.push_back(move);
    }
    void redCircleCaught(int index) override { events.push_back("caught " + std::to_string(index)); }
    void greenSquareHurt(int index) override { events.push_back("hurt " + std::to_string(index)); }
    void blastOver() override { events.push_back("blast over"); }
    void chargeLaid(const GrenadeSlot &slot) override { events.push_back("laid " + placeOf(slot)); }
    void chargeSetOff(const GrenadeSlot &slot) override { events.push_back("off " + placeOf(slot)); }
    void playerBlown() override { events.push_back("player blown"); }
    void subjectsSettled() override { events.push_back("settled"); }
    void pageMoved() override { events.push_back("page"); }
    void matchEnded(MatchResult result) override
    {
        events.push_back("ended " + std::to_string(storedMatchResult(result)));
    }

    // The events since the last take.
    Events take()
    {
        // Swapping with an empty list returns the lines and clears the log in one step, so no line
        // is taken twice.
        Events taken;
        taken.swap(events);
        return taken;
    }

    Events events;
    std::vector<SubjectMove> moves;

private:
    static std::string placeOf(const GrenadeSlot &slot)
    {
        return std::to_string(slot.x) + "," + std::to_string(slot.y);
    }
};

} // namespace equilo::test
