#include "render/SelectionFrame.h"

#include "render/WorldView.h"

namespace equilo {

void drawSelectionFrame(const MatchState &state, Surface &window, std::int32_t x, std::int32_t y,
                        std::int32_t w, std::int32_t h)
{
    const ViewPoint v = worldToView(state, x, y);
    const int sx = v.x + state.viewLeft, sy = v.y + state.viewTop;
    const int dw = scaledLength(state, w), dh = scaledLength(state, h);
    // Each segment stops before its end point, so every corner is XORed once.
    window.polyline({{sx, sy}, {sx + dw, sy}, {sx + dw, sy + dh}, {sx, sy + dh}, {sx, sy}},
                    kSelectionFrameColour, PenMode::Xor);
}

} // namespace equilo
