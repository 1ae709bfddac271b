// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's selection outline: XORed onto the window, so drawing the same
// outline twice leaves the window as it was.

#include "platform/Surface.h"
#include "world/MatchState.h"

#include <cstdint>

namespace equilo {

constexpr Colour kSelectionFrameColour = rgb(150, 50, 255);

// The outline of the world rectangle (x, y, w, h) under the current page and
// zoom, in window pixels, drawn wherever it falls (also over the frame texts).
void drawSelectionFrame(const MatchState &state, Surface &window, std::int32_t x, std::int32_t y,
                        std::int32_t w, std::int32_t h);

} // namespace equilo
