// SPDX-License-Identifier: GPL-3.0-or-later
#include "match/Grenades.h"

#include "world/WrapInt.h"

#include <algorithm>

namespace equilo {

namespace {

void layNewCharge(MatchState &state, GrenadeSlot &slot, std::int32_t left, std::int32_t top,
                  MatchEvents &events)
{
    // With no stock grenadePlaced stays false, so the next action tries to lay a charge again and
    // does not set one off.
    if (slot.stock < 1)
        return;
    slot.x = left;
    slot.y = top;
    state.grenade.grenadePlaced = true;
    slot.stock = wrapSub(slot.stock, 1);
    // Told last, so that events see the slot with its new position and the reduced stock.
    events.chargeLaid(slot);
}

void detonateCharge(MatchState &state, GrenadeSlot &slot, MatchEvents &events)
{
    // Told before the blast test, so events hear of the explosion before they hear that the player
    // was hit.
    events.chargeSetOff(slot);
    state.grenade.blastPending = true;
    state.grenade.grenadePlaced = false;
    blastTest(state, slot, events);
}

} // namespace

// The area hit is a square. With x 100, width 20 and blastRadius 50 the charge's centre is at 110:
// a subject at left 143 is 49 away and within reach, one at 144 is 50 away and is missed.
bool blastHits(const Subject &p, const GrenadeSlot &slot)
{
    const std::int32_t dx = wrapSub(wrapAdd(p.currentLeft(), 16), wrapAdd(slot.x, slot.width / 2));
    if (wrapAbs(dx) >= slot.blastRadius)
        return false;
    const std::int32_t dy = wrapSub(wrapAdd(p.currentTop(), 16), wrapAdd(slot.y, slot.height / 2));
    return wrapAbs(dy) < slot.blastRadius;
}

void blastTest(MatchState &state, const GrenadeSlot &slot, MatchEvents &events)
{
    const std::span<Subject> subjects = state.level.subjects();
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        Subject &p = subjects[i];
        if (!p.active || !blastHits(p, slot))
            continue;
        p.active = false;
        if (p.kind == SubjectKind::RedCircle)
            ++state.tally.caughtCount;
        if (p.kind != SubjectKind::RedCircle && p.kind != SubjectKind::YellowEllipse)
            state.tally.tribunalFlag = true;
        // The player is known by index 0, not by kind. The loop goes on after him, so subjects
        // behind him in the list are still tested.
        if (i == 0) {
            state.tally.selfBlown = true;
            events.playerBlown();
        }
    }
}

void grenadeAction(MatchState &state, std::int32_t left, std::int32_t top, MatchEvents &events)
{
    if (state.level.chosenGrenadeSlot < 0 ||
        std::size_t(state.level.chosenGrenadeSlot) >= state.level.grenadeSlotStorage.size())
        return;
    GrenadeSlot &slot = state.level.grenadeSlotStorage[std::size_t(state.level.chosenGrenadeSlot)];
    if (state.grenade.grenadePlaced)
        detonateCharge(state, slot, events);
    else
        layNewCharge(state, slot, left, top, events);
}

void endBlast(MatchState &state, MatchEvents &events)
{
    // Makes the call harmless in a tick without a blast: events hear of the end of each blast
    // once.
    if (!state.grenade.blastPending)
        return;
    events.blastOver();
    state.grenade.blastPending = false;
}

} // namespace equilo
