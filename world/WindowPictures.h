#pragma once
// The pictures the game window draws besides the catalogue: the grenade, the
// blast, and the pictures and masks of the end screens.

#include "platform/Surface.h"

#include <string>
#include <vector>

namespace equilo {

struct WindowPictures {
    Surface Granata1;     // 16 x 16, a grenade, copied opaque
    Surface Boom;         // 64 x 64, an explosion, copied opaque
    Surface Image1;       // 128 x 64, a police cap on black
    Surface Image2;       // 128 x 64, mask of Image1: black where the cap is
    Surface Pogon;        // 150 x 38, rank insignia, copied opaque
    Surface Tribunal;     // 300 x 200, a prisoner behind bars on black
    Surface Tribunalmono; // 300 x 200, mask of Tribunal

    // Loads every picture from ":/form/<Name>.png". A missing picture is
    // replaced by a blank one of its proper size, so that geometry taken from
    // it stays right; its name is kept in missing.
    void load();

    std::vector<std::string> missing;
};

// The resource path of a window picture: ":/form/Granata1.png".
std::string windowPicturePath(const std::string &name);

} // namespace equilo
