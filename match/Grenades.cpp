#include "match/Grenades.h"

#include "platform/Toolkit.h"
#include "world/WrapInt.h"

#include <algorithm>

namespace equilo {

namespace {

void layNewCharge(MatchState &state, GrenadeSlot &slot, std::int32_t left, std::int32_t top,
                  Toolkit &toolkit, MatchEvents &events)
{
    const ViewPoint at = worldToView(state, left, top);
    if (slot.stock < 1)
        return;
    events.chargeLaid(slot, at);
    slot.x = left;
    slot.y = top;
    state.grenade.grenadePlaced = true;
    toolkit.playCue("turn");
    slot.stock = wrapSub(slot.stock, 1);
}

void detonateCharge(MatchState &state, GrenadeSlot &slot, Toolkit &toolkit, MatchEvents &events)
{
    const ViewPoint at = worldToView(state, slot.x, slot.y);
    events.chargeWentOff(slot, at);
    state.grenade.blastPending = true;
    state.grenade.grenadePlaced = false;
    blastTest(state, slot);
    toolkit.playCue("boom");
}

} // namespace

bool blastHits(const Subject &p, const GrenadeSlot &slot)
{
    const std::int32_t dx = wrapSub(wrapAdd(p.getLeft(), 16), wrapAdd(slot.x, slot.width / 2));
    if (wrapAbs(dx) >= slot.blastRadius)
        return false;
    const std::int32_t dy = wrapSub(wrapAdd(p.getTop(), 16), wrapAdd(slot.y, slot.height / 2));
    return wrapAbs(dy) < slot.blastRadius;
}

void blastTest(MatchState &state, const GrenadeSlot &slot)
{
    const auto count = std::min<std::size_t>(std::size_t(std::max(state.level.personCount, 0)),
                                             state.level.persons.size());
    for (std::size_t i = 0; i < count; ++i) {
        Subject &p = state.level.persons[i];
        if (!p.active || !blastHits(p, slot))
            continue;
        p.active = false;
        if (p.kind == SubjectKind::RedCircle)
            ++state.tally.caughtCount;
        if (p.kind != SubjectKind::RedCircle && p.kind != SubjectKind::YellowEllipse)
            state.tally.tribunalFlag = true;
        if (i == 0)
            state.tally.selfBlown = true;
    }
}

void grenadeAction(MatchState &state, std::int32_t left, std::int32_t top, Toolkit &toolkit,
                   MatchEvents &events)
{
    if (state.level.currentArm < 0 || std::size_t(state.level.currentArm) >= state.level.arms.size())
        return;
    GrenadeSlot &slot = state.level.arms[std::size_t(state.level.currentArm)];
    if (state.grenade.grenadePlaced)
        detonateCharge(state, slot, toolkit, events);
    else
        layNewCharge(state, slot, left, top, toolkit, events);
}

void endBlast(MatchState &state, MatchEvents &events)
{
    if (!state.grenade.blastPending)
        return;
    events.blastOver();
    state.grenade.blastPending = false;
}

} // namespace equilo
