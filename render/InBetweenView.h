// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view between two ticks: every subject whose picture is drawn, part of
// the way along the step it made in the last tick, from its snapshot (where
// it was seen before the tick) to where the tick left it. The back buffer
// keeps the rules' own picture; the in-between picture is composed apart
// from it and laid over the view on the window, which shows the back buffer
// again wherever the in-between picture leaves it.

#include "render/RenderTargets.h"
#include "render/WindowChanges.h"
#include "world/MatchState.h"
#include "world/Sprite.h"

#include <cstdint>
#include <span>
#include <vector>

namespace equilo {

// How far along its step a picture is drawn, in 1/kStepWhole: 0 at the
// subject's snapshot, kStepWhole where the tick left it.
constexpr std::int32_t kStepWhole = 1024;

// The part of the step reached elapsedMs after a tick, with ticks every
// intervalMs: 0 .. kStepWhole, the whole step once the interval is over.
std::int32_t stepFraction(std::int64_t elapsedMs, std::int64_t intervalMs);

struct WorldPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The subject's top-left corner, in whole world pixels, at fraction of its
// step: from (left, top) to (currentLeft, currentTop), truncated toward the snapshot.
WorldPlace placeAlongStep(const Subject &subject, std::int32_t fraction);

class InBetweenView {
public:
    // Takes the town as the back buffer's view shows it now with no subject
    // drawn on it: in a tick, after the old pictures are erased and before
    // the new ones are drawn, and again after a full redraw in the tick.
    void takeTown(const MatchState &state, const RenderTargets &targets);
    // A town was taken since the last forget.
    bool ready() const { return ready_; }
    // Nothing to draw until the next takeTown; the window is no longer
    // thought to show an in-between picture (it is drawn whole next).
    void forget();

    // Lays the view with the subjects at fraction of their step over the
    // view on targets.window. changes learns what it wrote; the return value
    // is that area's bounding box in window coordinates (w = 0 when none).
    // Nothing happens before a town is taken.
    WindowRect draw(const MatchState &state, std::span<const Sprite> sprites,
                    const RenderTargets &targets, std::int32_t fraction, WindowChanges &changes);
    // The window shows the back buffer's view again wherever the last draw
    // left an in-between picture; returns the bounding box as draw does.
    WindowRect settle(const MatchState &state, const RenderTargets &targets, WindowChanges &changes);

private:
    struct Rect {
        int x, y, w, h;
    };
    struct Picture {
        std::size_t index;
        Point at;
        std::int32_t width, height;
    };
    // Adds (x, y, w, h) clipped to the view to rects.
    static void addClipped(const MatchState &state, std::vector<Rect> &rects, int x, int y, int w,
                           int h);
    // Copies rects of the view from source to the window, adding them to
    // changes; returns their bounding box in window coordinates.
    static WindowRect copyToWindow(const MatchState &state, const std::vector<Rect> &rects,
                                   const Surface &source, Surface &window, WindowChanges &changes);

    Surface town_;  // the back buffer's view with no subject drawn on it
    Surface frame_; // where the in-between view is composed
    bool ready_ = false;
    // Where the window may show something else than the back buffer, in
    // view coordinates: the last in-between pictures and the rules' own
    // pictures they hid.
    std::vector<Rect> shown_;
    // Kept between draws so that a frame allocates nothing.
    std::vector<Rect> now_;
    std::vector<Rect> written_;
    std::vector<Picture> pictures_;
};

} // namespace equilo
