// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/GrenadePictures.h"

namespace equilo {

// Saves the part of the back buffer a picture will cover, draws the picture, and later copies the
// saved pixels back. Charge and blast share the one blastSave, so a charge has to be lifted before
// a blast is shown, or the pixels under it are lost. The flags chargeUnderSaved and blastShown
// guard the copying back, so a repeated removal does nothing.
void layCharge(RenderTargets &targets, const GrenadeSlot &slot, const Surface &charge, Point at)
{
    targets.blastSave.blit(0, 0, slot.width, slot.height, targets.backBuffer, at.x, at.y);
    targets.backBuffer.blit(at.x, at.y, slot.width, slot.height, charge, 0, 0);
    targets.chargeUnderSaved = true;
}

void liftCharge(RenderTargets &targets, const GrenadeSlot &slot, Point at)
{
    if (!targets.chargeUnderSaved)
        return;
    targets.backBuffer.blit(at.x, at.y, slot.width, slot.height, targets.blastSave, 0, 0);
    targets.chargeUnderSaved = false;
}

void showBlast(RenderTargets &targets, const Surface &boom, Point at)
{
    // The place is stored because removeBlast is given no point.
    RenderTargets::Place &place = targets.blastPlace;
    place.width = boom.width();
    place.height = boom.height();
    // Halves round down: a picture 65 wide starts 32 pixels left of the point.
    place.left = at.x - (place.width >> 1);
    place.top = at.y - (place.height >> 1);
    targets.blastSave.blit(0, 0, place.width, place.height, targets.backBuffer, place.left, place.top);
    targets.backBuffer.blit(place.left, place.top, place.width, place.height, boom, 0, 0);
    targets.blastShown = true;
}

void removeBlast(RenderTargets &targets)
{
    if (!targets.blastShown)
        return;
    targets.blastShown = false;
    const RenderTargets::Place &place = targets.blastPlace;
    targets.backBuffer.blit(place.left, place.top, place.width, place.height, targets.blastSave, 0, 0);
}

} // namespace equilo
