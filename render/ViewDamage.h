// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of the back buffer's view changed since the window last received
// it, so that the copy to the window can skip what the window already shows.

#include "render/RenderTargets.h"
#include "render/WindowChanges.h"
#include "world/MatchState.h"

#include <vector>

namespace equilo {

class ViewDamage {
public:
    // The window no longer shows the back buffer (something else drew on
    // either): the next copy is the whole view.
    void invalidate()
    {
        whole_ = true;
        rects_.clear();
    }
    bool whole() const { return whole_; }

    // The back buffer changed in (x, y, w, h), view coordinates.
    void add(int x, int y, int w, int h);

    // Copies the changed parts (or the whole view) to the window, which then
    // shows the back buffer's view again; shown (when given) learns what of
    // the window the copy changed.
    void present(const MatchState &state, RenderTargets &targets, WindowChanges *shown = nullptr);

private:
    bool whole_ = true;
    std::vector<WindowRect> rects_; // view coordinates
};

} // namespace equilo
