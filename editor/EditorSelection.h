// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the editor's left button holds: the picked object, the pointer's last
// world point, and where the XOR outline stands on the window.

#include "editor/InsertList.h"

#include <cstdint>

namespace equilo {

struct EditorSelection {
    bool dragging = false;                  // an object is picked and follows the pointer
    InsertList kind = InsertList::Obstacle; // the picked object's list
    std::int32_t index = 0;                 // its index in that list, -1 for none
    // The pointer's world point at the last press, move or right release; the
    // insert commands put the new object's corner there.
    std::int32_t pointerX = 0;
    std::int32_t pointerY = 0;
    // The picked object's outline box in world pixels.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Where the outline was last drawn, to erase it with the next XOR.
    std::int32_t frameLeft = 0;
    std::int32_t frameTop = 0;
};

} // namespace equilo
