// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/AboutAnimation.h"

namespace equilo {

namespace {

// Adds with the wrap-around of the 32-bit colour value, without signed overflow.
std::int32_t addWrapping(std::int32_t value, std::int32_t step)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                     static_cast<std::uint32_t>(step));
}

// Adds the step to the colour; reverses the step once the masked channel has
// passed one of its bounds.
void driftChannel(std::int32_t &colour, std::int32_t &step, std::int32_t mask, std::int32_t low,
                  std::int32_t high)
{
    colour = addWrapping(colour, step);
    const std::int32_t channel = colour & mask;
    if (channel > high || channel < low)
        step = -step;
}

} // namespace

void AboutAnimation::step(int scrollWidth, int boxOuterWidth)
{
    windowColour = addWrapping(windowColour, backgroundStep);
    if (windowColour > 0xA00000 || windowColour < 0x100000)
        backgroundStep = -backgroundStep;

    driftChannel(versionColour, redStep, 0xFF, 16, 224);
    driftChannel(versionColour, greenStep, 0xFF00, 0x1000, 0xE000);
    driftChannel(versionColour, blueStep, 0xFF0000, 0x100000, 0xE00000);

    scrollLeft -= 3;
    if (scrollLeft + scrollWidth < 0)
        scrollLeft = boxOuterWidth;

    scrollColour = versionColour ^ 0xFFFFFF;
}

} // namespace equilo
