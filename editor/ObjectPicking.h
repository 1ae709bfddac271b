// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which object lies under a world point, and the boxes used to pick and
// outline objects in the editor.

#include "editor/InsertList.h"
#include "world/MatchState.h"

#include <cstdint>

namespace equilo {

struct HitResult {
    InsertList list = InsertList::Decoration;
    std::int32_t index = -1;
};

// The picking box of an object: a subject's current box, an obstacle's own
// box, a decoration's position and picture size.
Rect pickBox(const MatchState &state, InsertList list, std::int32_t index);

// The outline size of a picked object: a subject's current box size, an
// obstacle's or decoration's picture size.
struct OutlineSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
OutlineSize outlineSize(const MatchState &state, InsertList list, std::int32_t index);

// The lowest index in the list whose box holds (wx, wy) strictly inside
// (a point on an edge does not hit), or -1.
std::int32_t hitTestList(const MatchState &state, InsertList list, std::int32_t wx, std::int32_t wy);

// Subjects first, then obstacles, then decorations. Nothing hit: index -1 with
// list Decoration.
HitResult hitTest(const MatchState &state, std::int32_t wx, std::int32_t wy);

// Moves the object by (dx, dy) world pixels: an obstacle's box, a decoration's
// corner, a subject's four edges through its setters.
void moveObject(MatchState &state, InsertList list, std::int32_t index, std::int32_t dx,
                std::int32_t dy);

} // namespace equilo
