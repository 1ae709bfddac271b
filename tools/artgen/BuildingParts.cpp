// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/BuildingParts.h"

#include "tools/artgen/PixelFont.h"

namespace artgen {

// Draws the parts of buildings straight onto a canvas the caller owns, at pixel positions the
// caller works out. Nothing is kept between calls: irregular details come from noise() of a
// position or index and a salt, so equal arguments give equal pixels. Highlights and shadows of
// walls and roofs are derived from one base colour through shade(). Each part paints over what is
// there, so a wall has to be drawn before its windows, doors and cracks.
void window(Canvas &c, int x, int y, int w, int h, bool lit)
{
    c.frame(x, y, w, h, kInk);
    if (lit) {
        c.rect(x + 1, y + 1, w - 2, h - 2, kLitGlass);
        c.rect(x + 1, y + 1, w - 2, 1, qRgb(255, 248, 176));
        if (w > 5)
            c.vline(x + w / 2, y + 1, y + h - 2, qRgb(214, 160, 40));
    } else {
        c.rect(x + 1, y + 1, w - 2, h - 2, kDarkGlass);
        c.px(x + 1, y + 1, qRgb(110, 126, 156));
        if (w > 5)
            c.vline(x + w / 2, y + 1, y + h - 2, qRgb(36, 44, 64));
    }
}

void windowGrid(Canvas &c, int x, int y, int cols, int rows, int w, int h, int stepX, int stepY,
                const std::function<bool(int, int)> &lit)
{
    // The predicate gets the column first, then the row. Steps run from corner to corner, so the
    // gap between neighbours in a row is stepX - w.
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k)
            window(c, x + k * stepX, y + r * stepY, w, h, lit(k, r));
}

// noise() lies in [0, 1), so a share of 0 lights no window and a share of 1 lights them all.
bool litByShare(int index, int salt, double litShare) { return noise(index, 0, salt) < litShare; }

void plainWall(Canvas &c, int x, int y, int w, int h, QRgb colour)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // The speckles, about 6 % of the pixels, depend on canvas coordinates, so the same
            // wall drawn elsewhere gets a different pattern.
            const double n = noise(i, j, 3);
            c.px(i, j, n < 0.06 ? shade(colour, 0.9) : colour);
        }
    c.vline(x, y, y + h - 1, shade(colour, 1.15));
}

void brickWall(Canvas &c, int x, int y, int w, int h, QRgb colour)
{
    const QRgb mortar = shade(colour, 0.75);
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // A course is two rows of brick and one of mortar; a brick is five pixels and one of
            // mortar. Odd courses shift by half a period: the first upright joint is at column 5
            // in course 0 and at column 2 in course 1.
            const int row = (j - y) / 3, offset = row % 2 ? 3 : 0;
            const bool joint = (j - y) % 3 == 2 || (i - x + offset) % 6 == 5;
            // The noise takes the brick's number and course instead of the pixel, so a whole brick
            // is darkened evenly, about one in five.
            c.px(i, j,
                 joint ? mortar
                       : (noise((i - x + offset) / 6, row, 5) < 0.2 ? shade(colour, 0.9) : colour));
        }
}

void logWall(Canvas &c, int x, int y, int w, int h, QRgb colour)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // Each log takes four rows: a light top, two rows of plain colour and a dark seam.
            const int k = (j - y) % 4;
            c.px(i, j, k == 0 ? shade(colour, 1.2) : k == 3 ? shade(colour, 0.62) : colour);
        }
    // Log ends at the corners.
    for (int j = y; j + 3 < y + h; j += 4) {
        // An end covers the first three rows of its log and leaves the seam visible. The loop
        // stops when a full log no longer fits: a height of 10 gives ends at rows 0 and 4 only.
        c.rect(x, j, 3, 3, shade(colour, 1.35));
        c.rect(x + w - 3, j, 3, 3, shade(colour, 1.35));
    }
}

void plankWall(Canvas &c, int x, int y, int w, int h, QRgb colour)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const int k = (i - x) % 5;
            c.px(i, j,
                 k == 4                  ? shade(colour, 0.65)
                 : noise(i, j, 9) < 0.05 ? shade(colour, 0.8)
                                         : colour);
        }
}

void flatRoof(Canvas &c, int x, int y, int w, int h, QRgb colour)
{
    c.rect(x, y, w, h, colour);
    c.hline(x, x + w - 1, y, shade(colour, 1.3));
    c.vline(x, y, y + h - 1, shade(colour, 1.2));
    c.hline(x, x + w - 1, y + h - 1, shade(colour, 0.6));
    c.hline(x, x + w - 1, y + h - 2, shade(colour, 0.8));
    // The speckles start after the lit top row and left column and stop before the two shaded
    // bottom rows, so those edges stay unbroken.
    for (int j = y + 1; j < y + h - 2; ++j)
        for (int i = x + 1; i < x + w; ++i)
            if (noise(i, j, 13) < 0.07)
                c.px(i, j, shade(colour, 0.88));
}

void tiledRoof(Canvas &c, int x, int y, int w, int h, QRgb colour, int overhang)
{
    // A trapezoid: narrower at the ridge, the full width at the eaves.
    for (int j = y; j < y + h; ++j) {
        // The inset shrinks to 0 at the bottom row. With h = 10 and overhang = 5 the top row is
        // inset by 9 * 5 / 10 = 4 pixels on each side.
        const int inset = (y + h - 1 - j) * overhang / h;
        for (int i = x + inset; i < x + w - inset; ++i) {
            const int row = (j - y) / 3, offset = row % 2 ? 2 : 0;
            // Upright joints count from the canvas column, not from the slanted edge; otherwise
            // they would shift sideways as the inset changes.
            const bool joint = (j - y) % 3 == 2 || (i + offset) % 4 == 3;
            QRgb col = joint ? shade(colour, 0.7) : colour;
            if (i - (x + inset) < 2)
                col = shade(col, 1.2);
            c.px(i, j, col);
        }
    }
    // Repeats the inset of the top row from the loop above; the two formulas must change together
    // or the ridge line will not match the roof's width.
    c.hline(x + (h - 1) * overhang / h, x + w - 1 - (h - 1) * overhang / h, y, shade(colour, 1.35));
}

void door(Canvas &c, int x, int y, int w, int h, QRgb colour)
{
    c.rect(x, y, w, h, colour);
    c.frame(x, y, w, h, kInk);
    c.rect(x + 1, y + 1, 1, h - 2, shade(colour, 1.3));
    c.px(x + w - 3, y + h / 2, qRgb(250, 210, 60));
}

int signboard(Canvas &c, int centreX, int y, std::string_view text, QRgb board, QRgb letters, int scale)
{
    const int tw = textWidth(text, false) * scale;
    // The board holds the text plus 2 * scale on each side and a frame pixel at both ends. Its
    // height is seven font rows, a margin of one font pixel above and below, and the frame: 11 at
    // scale 1, 20 at scale 2.
    const int w = tw + 4 * scale + 2, h = 7 * scale + 2 * scale + 2;
    const int x = centreX - w / 2;
    c.rect(x, y, w, h, board);
    c.frame(x, y, w, h, kInk);
    c.text(x + 2 * scale + 1, y + scale + 1, text, letters, scale);
    return w;
}

void crack(Canvas &c, int x, int y, int length, int salt)
{
    for (int k = 0; k < length; ++k) {
        c.px(x, y + k, kInk);
        // The second argument of noise() separates the three decisions of a row: whether to step,
        // which way, and the side of the spur. A step is at most one pixel, so the crack stays
        // connected.
        if (noise(k, 0, salt) < 0.5)
            x += noise(k, 1, salt) < 0.5 ? -1 : 1;
        // Rows 3, 8, 13 and so on get one extra pixel beside the crack, placed after the sideways
        // step.
        if (k % 5 == 3)
            c.px(x + (noise(k, 2, salt) < 0.5 ? -1 : 1), y + k, kInk);
    }
}

} // namespace artgen
