// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A map of the whole playing area at a small scale, laid over a top corner
// of the view on the window: the obstacles, the view's rectangle, the
// red circles still in play and the policeman. It is drawn on the window
// surface only, never into the back buffer, so that no save-under keeps a
// piece of it; the view's copy from the back buffer puts back what it covers.

#include "platform/Surface.h"
#include "render/WindowChanges.h"
#include "world/MatchState.h"

#include <cstdint>

namespace equilo {

// Where the map stands on the window, its yellow frame included: at most a
// fifth of the view's width and a quarter of its height, the area's shape
// kept, in the view's top-right corner, or in its top-left one while the
// policeman's picture would lie under it there. Empty (w = 0) when the area
// or the view leaves no room for one.
WindowRect townMapPlace(const MatchState &state);

// A world point's pixel on a map placed at place (inside its frame; points
// beyond the area are held at its edge).
struct MapPoint {
    int x = 0;
    int y = 0;
};
MapPoint townMapPoint(const MatchState &state, const WindowRect &place, std::int64_t worldX,
                      std::int64_t worldY);

class TownMap {
public:
    // Draws the map onto the window and returns where (w = 0: nowhere).
    WindowRect draw(const MatchState &state, Surface &window);
    // A new level: its obstacles are drawn afresh at the next draw.
    void forget() { backdropMade_ = false; }

private:
    // The frame and the obstacles at the map's scale: obstacles do not move
    // in a match, so they are drawn once for the map's size.
    void makeBackdrop(const MatchState &state, const WindowRect &place);

    Surface backdrop_;
    bool backdropMade_ = false;
    WindowRect backdropPlace_{0, 0, 0, 0};
    std::int32_t areaOfBackdrop_[4] = {0, 0, 0, 0};
};

} // namespace equilo
