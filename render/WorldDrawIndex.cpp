// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/WorldDrawIndex.h"

#include <algorithm>
#include <cstdint>

namespace equilo {

namespace {

// Objects placed or sized beyond this are always candidates; for all others,
// and a page within this bound too, the view's 32-bit arithmetic cannot wrap.
constexpr std::int64_t kOrdinary = std::int64_t(1) << 28;

bool ordinary(std::int64_t v) { return -kOrdinary <= v && v <= kOrdinary; }

// Files count objects whose k-th top-left corner and drawn size placeOf gives.
template <typename PlaceOf>
void fileObjects(BoxGrid &grid, int count, PlaceOf placeOf)
{
    std::int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    int filed = 0;
    for (int k = 0; k < count; ++k) {
        std::int64_t x = 0, y = 0, w = 0, h = 0;
        if (!placeOf(k, x, y, w, h) || !ordinary(x) || !ordinary(y))
            continue;
        minX = filed ? std::min(minX, x) : x;
        minY = filed ? std::min(minY, y) : y;
        maxX = filed ? std::max(maxX, x) : x;
        maxY = filed ? std::max(maxY, y) : y;
        ++filed;
    }
    // About four objects a cell where they are evenly spread.
    const GridShape shape(minX, minY, maxX, maxY, std::max(filed / 4, 64), 7);
    grid.build(count, shape, [&](int k, Rect &box) {
        std::int64_t x = 0, y = 0, w = 0, h = 0;
        if (!placeOf(k, x, y, w, h))
            return false;
        if (ordinary(x) && ordinary(y) && ordinary(w) && ordinary(h))
            box = {std::min(x, x + w), std::min(y, y + h), std::max(x, x + w), std::max(y, y + h)};
        else // over every cell: always a candidate
            box = {INT64_MIN / 4, INT64_MIN / 4, INT64_MAX / 4, INT64_MAX / 4};
        return true;
    });
}

} // namespace

void WorldDrawIndex::prepare(const MatchState &state)
{
    if (built_ && decorData_ == state.level.decorationStorage.data() &&
        buildingData_ == state.level.obstacleStorage.data() &&
        decorCount_ == state.level.decorationCount && obstacleCount_ == state.level.obstacleCount)
        return;
    fileObjects(decors_, int(state.level.decorations().size()),
                [&](int k, std::int64_t &x, std::int64_t &y, std::int64_t &w, std::int64_t &h) {
                    const Decoration &d = state.level.decorationStorage[std::size_t(k)];
                    if (!d.sprite)
                        return false;
                    x = d.x;
                    y = d.y;
                    w = d.sprite->width;
                    h = d.sprite->height;
                    return true;
                });
    fileObjects(buildings_, int(state.level.obstacles().size()),
                [&](int k, std::int64_t &x, std::int64_t &y, std::int64_t &w, std::int64_t &h) {
                    const Obstacle &b = state.level.obstacleStorage[std::size_t(k)];
                    if (!b.sprite)
                        return false;
                    x = b.left;
                    y = b.top;
                    // The drawn size, as the redraw computes it.
                    w = std::int32_t(std::uint32_t(std::int64_t(b.right) - b.left));
                    h = std::int32_t(std::uint32_t(std::int64_t(b.bottom) - b.top));
                    return true;
                });
    built_ = true;
    decorData_ = state.level.decorationStorage.data();
    buildingData_ = state.level.obstacleStorage.data();
    decorCount_ = state.level.decorationCount;
    obstacleCount_ = state.level.obstacleCount;
}

bool WorldDrawIndex::candidates(const BoxGrid &filed, const MatchState &state,
                                std::vector<int> &out) const
{
    out.clear();
    const std::int64_t zoom = state.view.zoom;
    const std::int64_t viewW = std::int64_t(state.view.viewRight) - state.view.viewLeft;
    const std::int64_t viewH = std::int64_t(state.view.viewBottom) - state.view.viewTop;
    if (!built_ || zoom < 1 || viewW <= 0 || viewH <= 0)
        return false;
    // The view maps a corner x to ((x - page) * 2) / zoom in 32 bits; where
    // that cannot wrap, an object is visible only if its box meets the page's
    // world window widened by a little more than a zoom step each way.
    if (!ordinary(state.view.pageX) || !ordinary(state.view.pageY))
        return false;
    const Rect window{state.view.pageX - 2 * zoom - 4, state.view.pageY - 2 * zoom - 4,
                      state.view.pageX + (viewW + 2) * zoom / 2 + 4,
                      state.view.pageY + (viewH + 2) * zoom / 2 + 4};
    return filed.candidates(window, -1, out, std::max<std::int64_t>(filed.cellCount() / 2, 256));
}

bool WorldDrawIndex::decorCandidates(const MatchState &state, std::vector<int> &out) const
{
    return candidates(decors_, state, out);
}

bool WorldDrawIndex::buildingCandidates(const MatchState &state, std::vector<int> &out) const
{
    return candidates(buildings_, state, out);
}

} // namespace equilo
