// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SurfaceImage.h"

#include <algorithm>

namespace equilo {

// Moves pixels between surfaces and Qt images as 32-bit RGB rows. Going out, a view is laid over
// the surface's own memory and deep-copied when the result must outlive it; coming in, a new
// surface is sized to the image and filled by the same clipped copy that other callers use.
QImage toQImage(const Surface &surface)
{
    if (surface.isNull())
        return {};
    return imageOverSurface(surface).copy();
}

QImage imageOverSurface(const Surface &surface)
{
    if (surface.isNull())
        return {};
    return QImage(reinterpret_cast<const uchar *>(surface.row(0)), surface.width(), surface.height(),
                  qsizetype(surface.width()) * qsizetype(sizeof(Pixel)), QImage::Format_RGB32);
}

Surface fromQImage(const QImage &image)
{
    if (image.isNull())
        return {};
    Surface surface(image.width(), image.height());
    copyIntoSurface(surface, 0, 0, image.convertToFormat(QImage::Format_RGB32));
    return surface;
}

void copyIntoSurface(Surface &surface, int x, int y, const QImage &image)
{
    const QImage rgb32 = image.format() == QImage::Format_RGB32 ||
                                 image.format() == QImage::Format_ARGB32
                             ? image
                             : image.convertToFormat(QImage::Format_RGB32);
    // Clips in 64 bits so x plus the width cannot overflow. With x = -3, a 10-wide image and a
    // 5-wide surface, columns 0 to 4 take image columns 3 to 7.
    const long long x0 = std::max<long long>(x, 0);
    const long long y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>((long long)x + rgb32.width(), surface.width());
    const long long y1 = std::min<long long>((long long)y + rgb32.height(), surface.height());
    for (long long row = y0; row < y1; ++row) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb32.constScanLine(int(row - y)));
        Pixel *d = surface.row(int(row));
        for (long long col = x0; col < x1; ++col)
            d[col] = line[col - x] | kPixelAlpha;
    }
}

} // namespace equilo
