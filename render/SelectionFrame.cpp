// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/SelectionFrame.h"

#include "render/WorldView.h"
#include "world/WrapInt.h"

namespace equilo {

void drawSelectionFrame(const MatchState &state, Surface &window, std::int32_t x, std::int32_t y,
                        std::int32_t w, std::int32_t h)
{
    const Point v = worldToView(state, x, y);
    // Far-away or huge boxes wrap like every other 32-bit position.
    const std::int32_t sx = wrapAdd(v.x, state.view.viewLeft), sy = wrapAdd(v.y, state.view.viewTop);
    const std::int32_t dw = scaledLength(state, w), dh = scaledLength(state, h);
    const std::int32_t right = wrapAdd(sx, dw), bottom = wrapAdd(sy, dh);
    // Each segment stops before its end point, so every corner is XORed once.
    window.polyline({{sx, sy}, {right, sy}, {right, bottom}, {sx, bottom}, {sx, sy}},
                    kSelectionFrameColour, PenMode::Xor);
}

} // namespace equilo
