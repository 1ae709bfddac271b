// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The review sheet: every picture at its size on a grey checker board with
// its kind number, grouped by list.

#include "tools/artgen/Pictures.h"

#include <string>
#include <vector>

namespace artgen {

struct SheetGroup {
    std::string title;
    const std::vector<Picture> *pictures;
};

QImage contactSheet(const std::vector<SheetGroup> &groups);

// The sheet as the game's view shows it at scale 2/zoom (nearest neighbour,
// the way the game stretches pictures).
QImage atZoom(const QImage &sheet, int zoom);

} // namespace artgen
