// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One loaded catalogue picture.

#include "platform/Surface.h"

#include <cstdint>

namespace equilo {

struct Sprite {
    Surface bitmap;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

} // namespace equilo
