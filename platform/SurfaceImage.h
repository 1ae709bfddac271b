// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversions between Surface pixels (0x00BBGGRR) and QImage. Qt-side only.

#include "platform/Surface.h"

#include <QImage>
#include <QRect>

namespace equilo {

// A stored Pixel is an opaque QRgb already.
static_assert(sizeof(Pixel) == sizeof(QRgb));

inline QRgb toQRgb(Colour c) { return toPixel(c); }

inline Colour fromQRgb(QRgb c) { return toColour(c); }

// The whole surface as an RGB32 image (a null image for a null surface).
QImage toQImage(const Surface &surface);

// The surface's own pixels seen as an RGB32 image, without a copy. Valid
// while the surface lives and keeps its size; painting it onto an RGB32 or
// premultiplied ARGB32 image (the usual backing stores) is a plain copy.
QImage imageOverSurface(const Surface &surface);

// Any image as a surface; alpha is dropped.
Surface fromQImage(const QImage &image);

// Copies `image` into `surface` with its top-left corner at (x, y), clipped
// at the surface's edges. The image must be RGB32 or ARGB32 (alpha ignored).
void copyIntoSurface(Surface &surface, int x, int y, const QImage &image);

} // namespace equilo
