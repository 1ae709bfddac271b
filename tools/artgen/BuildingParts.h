// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces that buildings share: walls, roofs, windows, doors, signboards.

#include "tools/artgen/Canvas.h"

#include <functional>
#include <string_view>

namespace artgen {

constexpr QRgb kLitGlass = qRgb(255, 222, 80);
constexpr QRgb kDarkGlass = qRgb(56, 68, 96);

// A window with an ink frame; lit ones glow yellow, dark ones are blue-grey
// with a faint reflection.
void window(Canvas &c, int x, int y, int w, int h, bool lit);

// A grid of windows; lit(col, row) decides each one.
void windowGrid(Canvas &c, int x, int y, int cols, int rows, int w, int h, int stepX, int stepY,
                const std::function<bool(int, int)> &lit);

// Whether window number `index` is lit when a share `litShare` (0..1) of the
// windows is: each window has a fixed rank, so a larger share lights a
// superset of the windows a smaller one lights.
bool litByShare(int index, int salt, double litShare);

// Wall surfaces.
void plainWall(Canvas &c, int x, int y, int w, int h, QRgb colour);
void brickWall(Canvas &c, int x, int y, int w, int h, QRgb colour);
void logWall(Canvas &c, int x, int y, int w, int h, QRgb colour);
void plankWall(Canvas &c, int x, int y, int w, int h, QRgb colour);

// Roofs seen from above the front edge.
void flatRoof(Canvas &c, int x, int y, int w, int h, QRgb colour);
void tiledRoof(Canvas &c, int x, int y, int w, int h, QRgb colour, int overhang);

void door(Canvas &c, int x, int y, int w, int h, QRgb colour);

// A board with centred text in the pixel font; returns the board's width.
int signboard(Canvas &c, int centreX, int y, std::string_view text, QRgb board, QRgb letters,
              int scale = 1);

// A zig-zag crack from (x, y) going down.
void crack(Canvas &c, int x, int y, int length, int salt);

} // namespace artgen
