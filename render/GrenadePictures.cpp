#include "render/GrenadePictures.h"

namespace equilo {

void layCharge(RenderTargets &targets, const GrenadeSlot &slot, ViewPoint at)
{
    targets.blastSave.blit(0, 0, slot.width, slot.height, targets.backBuffer, at.x, at.y);
    if (slot.image)
        targets.backBuffer.blit(at.x, at.y, slot.width, slot.height, *slot.image, 0, 0);
    targets.chargeUnderSaved = true;
}

void liftCharge(RenderTargets &targets, const GrenadeSlot &slot, ViewPoint at)
{
    if (!targets.chargeUnderSaved)
        return;
    targets.backBuffer.blit(at.x, at.y, slot.width, slot.height, targets.blastSave, 0, 0);
    targets.chargeUnderSaved = false;
}

void showBlast(MatchState &state, RenderTargets &targets, const Surface &boom, ViewPoint at)
{
    state.grenade.blastWidth = boom.width();
    state.grenade.blastHeight = boom.height();
    state.grenade.blastLeft = at.x - (state.grenade.blastWidth >> 1);
    state.grenade.blastTop = at.y - (state.grenade.blastHeight >> 1);
    targets.blastSave.blit(0, 0, state.grenade.blastWidth, state.grenade.blastHeight, targets.backBuffer,
                           state.grenade.blastLeft, state.grenade.blastTop);
    targets.backBuffer.blit(state.grenade.blastLeft, state.grenade.blastTop, state.grenade.blastWidth,
                            state.grenade.blastHeight, boom, 0, 0);
    state.grenade.blastPending = true;
}

void removeBlast(MatchState &state, RenderTargets &targets)
{
    if (!state.grenade.blastPending)
        return;
    state.grenade.blastPending = false;
    targets.backBuffer.blit(state.grenade.blastLeft, state.grenade.blastTop, state.grenade.blastWidth,
                            state.grenade.blastHeight, targets.blastSave, 0, 0);
}

} // namespace equilo
