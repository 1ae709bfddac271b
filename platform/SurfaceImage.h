// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversions between Surface pixels (0x00BBGGRR) and QImage. Qt-side only.

#include "platform/Surface.h"

#include <QImage>
#include <QRect>

namespace equilo {

inline QRgb toQRgb(Colour c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

inline Colour fromQRgb(QRgb c) { return rgb(qRed(c), qGreen(c), qBlue(c)); }

// The whole surface as an RGB32 image (a null image for a null surface).
QImage toQImage(const Surface &surface);

// The surface's own pixels seen as an image, without a copy: a 0x00BBGGRR
// word is the bytes R, G, B, 0 in memory, Qt's byte-ordered RGBX. Valid while
// the surface lives and keeps its size; painting it converts only the pixels
// painted (a paint event's region).
QImage imageOverSurface(const Surface &surface);

// Any image as a surface; alpha is dropped.
Surface fromQImage(const QImage &image);

// Copies `image` into `surface` with its top-left corner at (x, y), clipped
// at the surface's edges. The image must be RGB32 or ARGB32 (alpha ignored).
void copyIntoSurface(Surface &surface, int x, int y, const QImage &image);

} // namespace equilo
