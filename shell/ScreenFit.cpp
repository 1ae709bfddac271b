// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ScreenFit.h"

#include <algorithm>

namespace equilo {

namespace {

// Works out the whole factor and corner at which a picture is drawn, and maps screen points back
// to picture pixels. fitWholeFactor() fills a ScreenFit whose scale is at least 1, so the mapping
// can divide by it. Centring and mapping share this division, which rounds down for a positive
// divisor where C++ would round towards zero.
int floorDivide(int value, int divisor)
{
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

} // namespace

ScreenFit fitWholeFactor(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight)
{
    ScreenFit fit;
    fit.pictureWidth = pictureWidth;
    fit.pictureHeight = pictureHeight;
    // A 640x480 picture on 1920x1080 gets min(3, 2) = 2, with its corner at 320, 60.
    if (pictureWidth > 0 && pictureHeight > 0)
        fit.scale = std::max(1, std::min(screenWidth / pictureWidth, screenHeight / pictureHeight));
    fit.left = floorDivide(screenWidth - pictureWidth * fit.scale, 2);
    fit.top = floorDivide(screenHeight - pictureHeight * fit.scale, 2);
    return fit;
}

int windowedScale(int chosen, int maxScale, int screenHeight, int areaWidth, int areaHeight,
                  int pictureWidth, int pictureHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || maxScale < 1)
        return 1;
    const int fitting = std::min(areaWidth / pictureWidth, areaHeight / pictureHeight);
    // In 64 bits: twice any screen's height stays exact.
    const int automatic = static_cast<int>(2 * static_cast<long long>(screenHeight) /
                                           (3LL * pictureHeight));
    // For a 480-pixel-high picture on a 1440-pixel-high screen, automatic is 2880 / 1440 = 2.
    const int scale = std::min(chosen < 1 ? automatic : chosen, maxScale);
    // The lower bound comes last, since fitting is 0 when the area is smaller than the picture.
    return std::max(1, std::min(scale, fitting));
}

int ScreenFit::pictureX(int screenX) const { return floorDivide(screenX - left, scale); }

int ScreenFit::pictureY(int screenY) const { return floorDivide(screenY - top, scale); }

bool ScreenFit::coversPoint(int screenX, int screenY) const
{
    // With left 320 and scale 2, screen column 319 gives -1 and is outside; rounding towards zero
    // would give 0 and count it as covered.
    const int x = pictureX(screenX);
    const int y = pictureY(screenY);
    return x >= 0 && y >= 0 && x < pictureWidth && y < pictureHeight;
}

} // namespace equilo
