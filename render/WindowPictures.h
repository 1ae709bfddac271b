// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures the game window draws besides the catalogue: the grenade, the
// blast, and the pictures and masks of the end screens.

#include "platform/Surface.h"

#include <string>
#include <vector>

namespace equilo {

struct WindowPictures {
    Surface charge;          // 16 x 16, a grenade, copied opaque
    Surface blast;           // 64 x 64, an explosion, copied opaque
    Surface capPicture;      // 128 x 64, a police cap on black
    Surface capMask;         // 128 x 64, mask of capPicture: black where the cap is
    Surface shoulderBoards;  // 150 x 38, rank insignia, copied opaque
    Surface tribunalPicture; // 300 x 200, a prisoner behind bars on black
    Surface tribunalMask;    // 300 x 200, mask of tribunalPicture

    // Loads every picture from ":/form/<Name>.png". A missing picture is
    // replaced by a blank one of its proper size, so that geometry taken from
    // it stays right; its name is kept in missing.
    void load();

    std::vector<std::string> missing;
};

// The resource path of a window picture: ":/form/charge.png".
std::string windowPicturePath(const std::string &name);

} // namespace equilo
