// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sprite copies with pure black as the transparent colour.

#include "platform/Surface.h"

namespace equilo {

// Copies the source rectangle (0, 0, w, h) of bitmap stretched to
// (x, y, dw, dh) of target. Pure black source pixels leave the target as it
// was; every other pixel (RGB(0, 0, 1) included) replaces it. The result is
// that of ANDing a black-is-white mask and ORing the sprite, done in one pass.
void maskedCopy(Surface &target, int x, int y, int dw, int dh, const Surface &bitmap, int w, int h);

} // namespace equilo
