// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SurfaceImage.h"

#include <algorithm>
#include <bit>

namespace equilo {

// Moves pixels between Surface's 0x00BBGGRR words and Qt images, whose RGB32 words hold red and
// blue the other way round. toQImage builds an independent image pixel by pixel, while
// imageOverSurface wraps the surface's own memory. In the other direction fromQImage allocates a
// surface of the image's size and leaves the channel swap and the clipping to copyIntoSurface.
QImage toQImage(const Surface &surface)
{
    if (surface.isNull())
        return {};
    QImage image(surface.width(), surface.height(), QImage::Format_RGB32);
    for (int y = 0; y < surface.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const Colour *s = surface.row(y);
        for (int x = 0; x < surface.width(); ++x)
            line[x] = toQRgb(s[x]);
    }
    return image;
}

QImage imageOverSurface(const Surface &surface)
{
    static_assert(std::endian::native == std::endian::little, "pixels are read as bytes R, G, B, 0");
    if (surface.isNull())
        return {};
    // The pointer is const, so Qt copies the pixels before any write to the image and the surface
    // stays unchanged.
    return QImage(reinterpret_cast<const uchar *>(surface.row(0)), surface.width(), surface.height(),
                  qsizetype(surface.width()) * qsizetype(sizeof(Colour)), QImage::Format_RGBX8888);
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
    // ARGB32 has RGB32's colour bits in the same places and fromQRgb ignores the top byte, so
    // neither needs converting.
    const QImage rgb32 = image.format() == QImage::Format_RGB32 ||
                                 image.format() == QImage::Format_ARGB32
                             ? image
                             : image.convertToFormat(QImage::Format_RGB32);
    // The sums are made in long long so that x + width cannot overflow. With x = -3 and an image
    // 10 wide, surface columns 0 to 6 take image columns 3 to 9; without overlap the loops do not
    // run.
    const long long x0 = std::max<long long>(x, 0);
    const long long y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>((long long)x + rgb32.width(), surface.width());
    const long long y1 = std::min<long long>((long long)y + rgb32.height(), surface.height());
    for (long long row = y0; row < y1; ++row) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb32.constScanLine(int(row - y)));
        Colour *d = surface.row(int(row));
        for (long long col = x0; col < x1; ++col)
            d[col] = fromQRgb(line[col - x]);
    }
}

} // namespace equilo
