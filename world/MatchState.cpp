// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/MatchState.h"

#include "world/WrapInt.h"

namespace equilo {

// Converts points between world and view and empties a level's lists. The zoom must not be 0.
// Truncation makes the round trip inexact: at zoom 3 a world offset of 10 becomes 6 in the view,
// which maps back to 9.
Point worldToView(const MatchState &state, std::int32_t worldX, std::int32_t worldY)
{
    const std::int64_t zoom = state.view.zoom;
    return {wrap32(std::int64_t(wrap32(std::int64_t(worldX) - state.view.pageX)) * 2 / zoom),
            wrap32(std::int64_t(wrap32(std::int64_t(worldY) - state.view.pageY)) * 2 / zoom)};
}

Point viewToWorld(const MatchState &state, std::int32_t viewX, std::int32_t viewY)
{
    const std::int64_t zoom = state.view.zoom;
    return {wrap32(std::int64_t(viewX) * zoom / 2 + state.view.pageX),
            wrap32(std::int64_t(viewY) * zoom / 2 + state.view.pageY)};
}

// The area and chosenGrenadeSlot keep their values; only the lists and their counts are emptied.
void LevelContent::release()
{
    subjectStorage.clear();
    obstacleStorage.clear();
    decorationStorage.clear();
    grenadeSlotStorage.clear();
    subjectCount = obstacleCount = decorationCount = grenadeSlotCount = 0;
}

} // namespace equilo
