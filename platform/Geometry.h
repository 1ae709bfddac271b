// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one point and the one rectangle of the game, in whatever coordinates
// their user works in (window, view or world). A rectangle is given by its
// edges; whether right and bottom belong to it is the user's rule, said
// where it is used. Its coordinates are 64-bit, so that boxes of far-away
// objects from a file cannot overflow.

#include <cstdint>

namespace equilo {

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(const Point &, const Point &) = default;
};

struct Rect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    friend bool operator==(const Rect &, const Rect &) = default;
};

} // namespace equilo
