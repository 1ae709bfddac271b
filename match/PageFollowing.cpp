// SPDX-License-Identifier: GPL-3.0-or-later
#include "match/PageFollowing.h"

#include "world/WrapInt.h"

#include <algorithm>

namespace equilo {

std::int32_t followOnAxis(std::int32_t page, std::int32_t centre, std::int32_t viewCentre,
                          std::int32_t extent, std::int32_t step, std::int32_t zoom)
{
    const bool before = viewCentre < -16;
    if (!centreOutsideView(viewCentre, extent))
        return page;
    const std::int32_t stepped = before ? wrapSub(page, step) : wrapAdd(page, step);
    // The centre's view coordinate under the stepped page, as worldToView gives it.
    const std::int64_t scale = std::max(zoom, 1);
    const std::int32_t after = wrap32(std::int64_t(wrapSub(centre, stepped)) * 2 / scale);
    const bool pastOppositeEdge = before ? after >= extent : after < -16;
    if (!pastOppositeEdge)
        return stepped;
    // The view's extent in world pixels; both divisions truncate toward zero.
    const std::int64_t span = std::int64_t(extent) * scale / 2;
    return wrap32(std::int64_t(centre) - span / 2);
}

} // namespace equilo
