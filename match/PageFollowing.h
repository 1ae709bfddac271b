// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the match view follows the player: once a tick, on each axis, the page
// steps by 400 (x) or 200 (y) world pixels when the player's centre has left
// the view.

#include <cstdint>

namespace equilo {

// The step of the page on one axis (400 for x, 200 for y).
constexpr std::int32_t kPageStepX = 400;
constexpr std::int32_t kPageStepY = 200;

// The centre's view coordinate lies outside the view of the given extent (its
// width or height in view pixels): more than half a subject before its first
// pixel, or at or past its end.
constexpr bool centreOutsideView(std::int32_t viewCentre, std::int32_t extent)
{
    return viewCentre < -16 || viewCentre >= extent;
}

// The page on one axis after this tick. page: the current page; centre: the
// player's centre in world pixels; viewCentre: the same in view pixels under
// the current page; extent: the view's width or height in view pixels; step:
// kPageStepX or kPageStepY; zoom: the view's zoom (at least 1).
//
// A centre outside the view moves the page one step towards it, so a far-away
// player is caught up over several ticks. When the view spans fewer world
// pixels than the step (close zoom), that step would carry the centre past
// the opposite edge and the next tick would step back; then the page is set
// so that the centre is in the middle of the view instead.
std::int32_t followOnAxis(std::int32_t page, std::int32_t centre, std::int32_t viewCentre,
                          std::int32_t extent, std::int32_t step, std::int32_t zoom);

} // namespace equilo
