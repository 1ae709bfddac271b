// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/GrenadeSlots.h"

#include <algorithm>

namespace equilo {

// Gives at most the first two slots their fixed size and blast radius; with fewer slots in storage
// it fills those, with none it does nothing.
void setupGrenadeSlots(MatchState &state)
{
    const std::size_t slots = std::min<std::size_t>(state.level.grenadeSlotStorage.size(), 2);
    for (std::size_t i = 0; i < slots; ++i) {
        GrenadeSlot &slot = state.level.grenadeSlotStorage[i];
        slot.width = kGrenadeSize;
        slot.height = kGrenadeSize;
        slot.blastRadius = kBlastRadius;
    }
}

} // namespace equilo
