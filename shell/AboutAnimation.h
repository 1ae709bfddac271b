// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box's animation: every 100 ms the window colour and the version
// line's colour drift back and forth, and the long message line scrolls left
// in the complement of the version colour. Colours are 0x00BBGGRR values and
// each step is added to the whole value. The state is kept between showings,
// so the animation resumes where it stopped.

#include "platform/Surface.h"

#include <cstdint>

namespace equilo {

struct AboutAnimation {
    std::int32_t windowColour = std::int32_t(rgb(128, 0, 128));
    std::int32_t versionColour = std::int32_t(rgb(176, 207, 0));
    std::int32_t scrollColour = std::int32_t(rgb(255, 255, 255));
    int scrollLeft = 335;

    std::int32_t backgroundStep = 0x50000; // blue + 5
    std::int32_t redStep = 8;
    std::int32_t greenStep = 0x300;
    std::int32_t blueStep = 0x100000;

    // One tick. scrollWidth is the scrolling line's width; boxOuterWidth is
    // the width of the box including its frame, where the line re-enters.
    void step(int scrollWidth, int boxOuterWidth);
};

} // namespace equilo
