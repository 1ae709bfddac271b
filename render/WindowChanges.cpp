// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/WindowChanges.h"

#include <algorithm>

namespace equilo {

namespace {

// Beyond this many pieces the screen takes the whole window as cheaply.
constexpr std::size_t kMaxRects = 256;

bool overlap(const WindowRect &a, const WindowRect &b)
{
    return std::int64_t(a.x) < std::int64_t(b.x) + b.w && std::int64_t(b.x) < std::int64_t(a.x) + a.w &&
           std::int64_t(a.y) < std::int64_t(b.y) + b.h && std::int64_t(b.y) < std::int64_t(a.y) + a.h;
}

WindowRect bounds(const WindowRect &a, const WindowRect &b)
{
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const std::int64_t right = std::max(std::int64_t(a.x) + a.w, std::int64_t(b.x) + b.w);
    const std::int64_t bottom = std::max(std::int64_t(a.y) + a.h, std::int64_t(b.y) + b.h);
    return {left, top, int(right - left), int(bottom - top)};
}

} // namespace

void WindowChanges::add(int x, int y, int w, int h)
{
    if (whole_ || w <= 0 || h <= 0)
        return;
    // A moving subject's old and new places overlap: one piece around both
    // paints fewer, larger rectangles, which the screen copies faster.
    WindowRect piece{x, y, w, h};
    for (std::size_t i = 0; i < rects_.size();) {
        if (overlap(rects_[i], piece)) {
            piece = bounds(rects_[i], piece);
            rects_[i] = rects_.back();
            rects_.pop_back();
            i = 0; // the larger piece may now meet one already passed
        } else {
            ++i;
        }
    }
    if (rects_.size() >= kMaxRects) {
        all();
        return;
    }
    rects_.push_back(piece);
}

} // namespace equilo
