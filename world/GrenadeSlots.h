// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's weapon slots: both get the grenade picture, its size and the
// blast radius. Every level source calls this after setting the stocks.

#include "world/MatchState.h"
#include "world/WindowPictures.h"

namespace equilo {

constexpr std::int32_t kGrenadeSize = 16;
constexpr std::int32_t kBlastRadius = 64;

// Slots 0 and 1 (those that exist): image, width, height, blastRadius.
// x, y and stock are left alone.
void setupGrenadeSlots(MatchState &state, const WindowPictures &pictures);

} // namespace equilo
