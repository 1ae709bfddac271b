// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's weapon slots: both get the charge's size and the blast
// radius. Every level source calls this after setting the stocks; the
// renderer draws a slot's charge with the charge picture at that size.

#include "world/MatchState.h"

namespace equilo {

constexpr std::int32_t kGrenadeSize = 16;
constexpr std::int32_t kBlastRadius = 64;

// Slots 0 and 1 (those that exist): width, height, blastRadius. x, y and
// stock are left alone.
void setupGrenadeSlots(MatchState &state);

} // namespace equilo
