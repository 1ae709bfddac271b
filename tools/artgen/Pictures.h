// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures the generator draws, grouped as the game's catalogue lists them.

#include "tools/artgen/Canvas.h"

#include <string>
#include <vector>

namespace artgen {

struct Picture {
    std::string file; // file name under its folder, e.g. "1000.png"
    int kind = 0;     // kind number within its list (for the contact sheet)
    Canvas canvas;
};

std::vector<Picture> obstaclePictures();   // 1000..1031
std::vector<Picture> decorationPictures(); // 5000..5042
std::vector<Picture> subjectPictures();    // 500..503
std::vector<Picture> windowPictures();     // charge, blast, cap, shoulder boards, tribunal

// The application icon drawn at a given square size.
Canvas appIcon(int size);

// Road pieces (part of the decoration list), kinds 8..18, 21, 22, 31..42.
Canvas roadPiece(int kind);

// A 1-bit mask of a picture: black where it is drawn, white where it is pure black.
QImage maskOf(const Canvas &picture);

} // namespace artgen
