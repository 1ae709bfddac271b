// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures built into the program (Qt resources) and PNG files, as Surfaces.

#include "platform/Surface.h"

#include <string>

namespace equilo {

// Loads a picture such as ":/bitmaps/1000.png"; a null Surface when it is missing.
Surface loadPicture(const std::string &resourcePath);

// Writes the surface as a PNG file; false when it could not be written.
bool savePng(const Surface &surface, const std::string &path);

} // namespace equilo
