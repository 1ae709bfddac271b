// SPDX-License-Identifier: GPL-3.0-or-later
// The application icon: the policeman's head in his cap on a round blue badge.

#include "tools/artgen/Pictures.h"

namespace artgen {

namespace {

// The 16x16 design, used for the small sizes.
Canvas smallIcon()
{
    Canvas c(16, 16);
    // The badge comes first because each later shape paints over the earlier ones; the red band,
    // for instance, replaces the bottom row of the cap.
    c.ellipse(0, 0, 16, 16, qRgb(40, 110, 220));
    c.rect(3, 2, 10, 4, qRgb(34, 48, 136));
    c.rect(3, 5, 10, 1, qRgb(210, 30, 40));
    c.rect(7, 3, 2, 2, qRgb(250, 204, 40));
    c.rect(3, 6, 10, 1, qRgb(24, 24, 40));
    c.rect(4, 7, 8, 6, qRgb(244, 192, 150));
    c.rect(5, 9, 2, 1, qRgb(12, 12, 16));
    c.rect(9, 9, 2, 1, qRgb(12, 12, 16));
    c.rect(6, 11, 4, 1, qRgb(150, 60, 50));
    // Must come last, since it outlines whatever has been drawn so far. The eyes are near-black,
    // not pure black, so they count as drawn and get no outline of their own.
    c.inkOutline();
    return c;
}

// The 32x32 design for the larger sizes.
Canvas largeIcon()
{
    Canvas c(32, 32);
    c.ellipse(0, 0, 32, 32, qRgb(40, 110, 220));
    c.ellipseRing(0, 0, 32, 32, 2, qRgb(250, 204, 40));
    c.rect(6, 4, 20, 7, qRgb(34, 48, 136));
    c.rect(8, 5, 6, 2, qRgb(60, 80, 180));
    c.rect(6, 10, 20, 2, qRgb(210, 30, 40));
    c.rect(14, 5, 4, 4, qRgb(250, 204, 40));
    c.rect(5, 12, 22, 2, qRgb(24, 24, 40));
    c.rect(8, 14, 16, 12, qRgb(244, 192, 150));
    c.rect(10, 17, 4, 3, qRgb(250, 250, 250));
    c.rect(18, 17, 4, 3, qRgb(250, 250, 250));
    // The pupils cover the lower two rows of the three-row eye whites, so they have to follow
    // them.
    c.rect(11, 18, 2, 2, qRgb(12, 12, 16));
    c.rect(19, 18, 2, 2, qRgb(12, 12, 16));
    c.rect(11, 22, 10, 2, qRgb(120, 70, 40)); // moustache
    c.rect(6, 26, 20, 4, qRgb(34, 48, 136));
    c.rect(6, 26, 5, 2, qRgb(250, 204, 40));
    c.rect(21, 26, 5, 2, qRgb(250, 204, 40));
    c.inkOutline();
    return c;
}

Canvas scaledUp(const Canvas &c, int factor)
{
    // Integer division repeats each source pixel as a factor x factor block: at factor 3, output
    // columns 0 to 2 all read source column 0. No colours are blended, so edges stay sharp.
    Canvas out(c.width() * factor, c.height() * factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.px(x, y, c.at(x / factor, y / factor));
    return out;
}

} // namespace

Canvas appIcon(int size)
{
    // The larger design is used whenever it fits a whole number of times: 64 gives it at factor 2,
    // while 48 leaves a remainder of 16 and gives the small design at factor 3. The size must be a
    // positive multiple of 16 for the icon to come out at exactly that size.
    if (size % 32 == 0)
        return scaledUp(largeIcon(), size / 32);
    return scaledUp(smallIcon(), size / 16);
}

} // namespace artgen
