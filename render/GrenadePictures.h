// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The charge and blast pictures in the back buffer, with the area under each
// kept in blastSave so that it can be put back. Both pictures are copied
// opaque at their own size whatever the zoom; only their places follow it.

#include "render/RenderTargets.h"
#include "world/MatchState.h"

namespace equilo {

// Laying a charge at view (vx, vy): keeps the back buffer's (vx, vy, width,
// height) in blastSave, then copies the charge picture there at the slot's
// size.
void layCharge(RenderTargets &targets, const GrenadeSlot &slot, const Surface &charge, Point at);

// Detonation, first step: puts back what lay under the charge picture at
// view (cx, cy). Nothing is put back when a full redraw has already wiped
// the charge picture (the saved area would be of another page or zoom).
void liftCharge(RenderTargets &targets, const GrenadeSlot &slot, Point at);

// Detonation: the blast picture centred on the charge's top-left corner
// (cx, cy). Keeps its place in blastPlace and the area under it in
// blastSave, draws it and sets blastShown.
void showBlast(RenderTargets &targets, const Surface &boom, Point at);

// The tick after a blast: when the blast picture is shown, puts back the area
// under it and clears blastShown.
void removeBlast(RenderTargets &targets);

} // namespace equilo
