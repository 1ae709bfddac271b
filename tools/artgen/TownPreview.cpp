// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/TownPreview.h"

namespace artgen {

// Stamps chosen obstacles, decorations and subjects onto one 480 by 320 canvas and returns it as
// an image. Each number given to put is a position in its list, so the lists need at least 31
// obstacles, 40 decorations and 4 subjects, and reordering one changes the scene. Roads go down
// first and subjects last, because later stamps land over earlier ones.
QImage townPreview(const std::vector<Picture> &obstacles, const std::vector<Picture> &decorations,
                   const std::vector<Picture> &subjects)
{
    Canvas town(480, 320);
    auto put = [&](const std::vector<Picture> &list, int kind, int x, int y) {
        town.stamp(list[std::size_t(kind)].canvas, x, y);
    };
    // A vertical road at x 200 crossing a horizontal road at y 150.
    const int roadX = 200, roadY = 150;
    // Piece 22 is used at y 0 and 48; at 96 it would end at 144, past the limit of 134, so piece 8
    // goes there.
    for (int y = 0; y < roadY - 16; y += 16)
        put(decorations, y % 48 == 0 && y + 48 <= roadY - 16 ? 22 : 8, roadX, y);
    put(decorations, 10, roadX, roadY - 16);
    put(decorations, 14, roadX, roadY);
    put(decorations, 9, roadX, roadY + 48);
    for (int y = roadY + 64; y < 320; y += 48)
        put(decorations, 39, roadX, y);
    for (int x = 0; x < roadX - 16; x += 16)
        put(decorations, 11, x, roadY);
    put(decorations, 12, roadX - 16, roadY);
    put(decorations, 13, roadX + 64, roadY);
    for (int x = roadX + 80; x < 480; x += 48)
        put(decorations, 21, x, roadY);
    // Houses, trees, lamps and signs along the roads.
    put(obstacles, 0, 40, 60);
    put(obstacles, 8, 290, 50);
    put(obstacles, 19, 420, 10);
    put(obstacles, 25, 10, 210);
    put(obstacles, 12, 150, 280);
    put(obstacles, 30, 300, 220);
    put(decorations, 1, 160, 60);
    put(decorations, 3, 380, 230);
    put(decorations, 5, roadX - 10, 90);
    put(decorations, 6, roadX + 66, 200);
    put(decorations, 23, roadX + 66, 110);
    put(decorations, 28, roadX - 18, 210);
    for (int k = 0; k < 4; ++k)
        put(subjects, k, 120 + k * 40, 250 - k * 5);
    return town.image();
}

} // namespace artgen
