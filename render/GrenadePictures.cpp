#include "render/GrenadePictures.h"

namespace equilo {

void layCharge(RenderTargets &targets, const ArmSlot &slot, ViewPoint at)
{
    targets.blastSave.blit(0, 0, slot.width, slot.height, targets.backBuffer, at.x, at.y);
    if (slot.image)
        targets.backBuffer.blit(at.x, at.y, slot.width, slot.height, *slot.image, 0, 0);
    targets.chargeUnderSaved = true;
}

void liftCharge(RenderTargets &targets, const ArmSlot &slot, ViewPoint at)
{
    if (!targets.chargeUnderSaved)
        return;
    targets.backBuffer.blit(at.x, at.y, slot.width, slot.height, targets.blastSave, 0, 0);
    targets.chargeUnderSaved = false;
}

void showBlast(MatchState &state, RenderTargets &targets, const Surface &boom, ViewPoint at)
{
    state.blastWidth = boom.width();
    state.blastHeight = boom.height();
    state.blastLeft = at.x - (state.blastWidth >> 1);
    state.blastTop = at.y - (state.blastHeight >> 1);
    targets.blastSave.blit(0, 0, state.blastWidth, state.blastHeight, targets.backBuffer,
                           state.blastLeft, state.blastTop);
    targets.backBuffer.blit(state.blastLeft, state.blastTop, state.blastWidth, state.blastHeight, boom,
                            0, 0);
    state.blastPending = true;
}

void removeBlast(MatchState &state, RenderTargets &targets)
{
    if (!state.blastPending)
        return;
    state.blastPending = false;
    targets.backBuffer.blit(state.blastLeft, state.blastTop, state.blastWidth, state.blastHeight,
                            targets.blastSave, 0, 0);
}

} // namespace equilo
