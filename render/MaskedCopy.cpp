// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/MaskedCopy.h"

namespace equilo {

// Leaves stretching and transparency to Surface::maskedBlit, reading from the top-left corner of
// bitmap.
void maskedCopy(Surface &target, int x, int y, int dw, int dh, const Surface &bitmap, int w, int h)
{
    target.maskedBlit(x, y, dw, dh, bitmap, 0, 0, w, h);
}

} // namespace equilo
