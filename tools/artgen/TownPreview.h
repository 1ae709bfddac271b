// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small made-up town square built from the pictures, on the game's black
// ground, for judging how the pieces join and read together (review only).

#include "tools/artgen/Pictures.h"

namespace artgen {

QImage townPreview(const std::vector<Picture> &obstacles, const std::vector<Picture> &decorations,
                   const std::vector<Picture> &subjects);

} // namespace artgen
