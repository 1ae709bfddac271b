// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ViewDamage.h"

#include "render/WorldView.h"

#include <algorithm>

namespace equilo {

namespace {

// Beyond this many pieces one whole copy is as cheap.
constexpr std::size_t kMaxRects = 256;

} // namespace

// Pieces are kept unclipped, since present() clips them. Once the whole view is due, single pieces
// add nothing and are dropped; a piece arriving when 256 are held turns the list into one whole
// copy.
void ViewDamage::add(int x, int y, int w, int h)
{
    if (whole_ || w <= 0 || h <= 0)
        return;
    if (rects_.size() >= kMaxRects) {
        invalidate();
        return;
    }
    rects_.push_back({x, y, w, h});
}

void ViewDamage::present(const MatchState &state, RenderTargets &targets, WindowChanges *shown)
{
    // Leaves before the reset below, so the damage stays recorded until there is a window to copy
    // to.
    if (!targets.window)
        return;
    if (whole_) {
        presentView(state, targets);
        if (shown)
            shown->add(state.view.viewLeft, state.view.viewTop, viewWidth(state), viewHeight(state));
    } else {
        const int viewW = viewWidth(state), viewH = viewHeight(state);
        for (const WindowRect &r : rects_) {
            // Clipped to the view as the whole copy is, then copied the same way.
            const int left = std::max(r.x, 0), top = std::max(r.y, 0);
            // Summed in 64 bits so a far x plus w cannot overflow; the view's size then bounds it.
            // A piece at x = -10 with w = 30 becomes columns 0 to 20, the end excluded.
            const int right = int(std::min<long long>(std::int64_t(r.x) + r.w, viewW));
            const int bottom = int(std::min<long long>(std::int64_t(r.y) + r.h, viewH));
            if (left < right && top < bottom) {
                targets.window->blit(state.view.viewLeft + left, state.view.viewTop + top, right - left,
                                     bottom - top, targets.backBuffer, left, top);
                if (shown)
                    shown->add(state.view.viewLeft + left, state.view.viewTop + top, right - left,
                               bottom - top);
            }
        }
    }
    // Window and back buffer agree from here on, so damage is gathered afresh.
    whole_ = false;
    rects_.clear();
}

} // namespace equilo
