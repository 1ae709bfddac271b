// SPDX-License-Identifier: GPL-3.0-or-later
// Road pieces. A vertical road runs top to bottom and is 64 pixels wide; a
// horizontal one runs left to right and is 48 pixels tall. Every texture and
// lane mark repeats with a period of 16 pixels along the road, and every
// piece's length is a multiple of 16, so pieces of one orientation join
// seamlessly edge to edge.

#include "tools/artgen/Pictures.h"

#include <stdexcept>

namespace artgen {

namespace {

constexpr QRgb kAsphalt = qRgb(86, 88, 96);
constexpr QRgb kKerbLight = qRgb(176, 174, 164);
constexpr QRgb kKerbDark = qRgb(122, 120, 116);
constexpr QRgb kPaint = qRgb(240, 240, 228);
constexpr QRgb kStopPaint = qRgb(250, 250, 250);
constexpr int kPeriod = 16;

QRgb asphaltAt(int x, int y)
{
    const double n = noise(x % kPeriod, y % kPeriod, 7);
    const double f = n < 0.12 ? 0.86 : n > 0.9 ? 1.12 : 1.0;
    return shade(kAsphalt, f);
}

bool dashOn(int along) { return along % kPeriod >= 4 && along % kPeriod < 12; }

// Plain vertical road: kerbs left and right, dashed centre line.
Canvas verticalRoad(int height, bool centreDashes = true)
{
    Canvas c(64, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < 64; ++x)
            c.px(x, y, asphaltAt(x, y));
        c.px(0, y, kKerbLight);
        c.px(1, y, kKerbDark);
        c.px(62, y, kKerbDark);
        c.px(63, y, kKerbLight);
        if (centreDashes && dashOn(y)) {
            c.px(31, y, kPaint);
            c.px(32, y, kPaint);
        }
    }
    return c;
}

// Plain horizontal road: kerbs top and bottom, dashed centre line.
Canvas horizontalRoad(int width, bool centreDashes = true)
{
    Canvas c(width, 48);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < 48; ++y)
            c.px(x, y, asphaltAt(x, y));
        c.px(x, 0, kKerbLight);
        c.px(x, 1, kKerbDark);
        c.px(x, 46, kKerbDark);
        c.px(x, 47, kKerbLight);
        if (centreDashes && dashOn(x)) {
            c.px(x, 23, kPaint);
            c.px(x, 24, kPaint);
        }
    }
    return c;
}

Canvas flipped(const Canvas &c, bool horizontally, bool vertically)
{
    Canvas out(c.width(), c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            out.px(horizontally ? c.width() - 1 - x : x, vertically ? c.height() - 1 - y : y,
                   c.at(x, y));
    return out;
}

// "STOP" in the small font turned a quarter to the left (reads bottom to top).
void rotatedStop(Canvas &c, int x, int y)
{
    Canvas word(15, 5);
    word.text(0, 0, "STOP", kStopPaint, 1, true);
    for (int j = 0; j < word.height(); ++j)
        for (int i = 0; i < word.width(); ++i)
            if (word.at(i, j) != kClear)
                c.px(x + j, y + word.width() - 1 - i, word.at(i, j));
}

// A crossing of the vertical and the horizontal road; a closed side gets a
// kerb, and the road that runs straight through keeps its centre line.
Canvas crossing(bool top, bool bottom, bool left, bool right)
{
    Canvas c(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            c.px(x, y, asphaltAt(x, y));
    // Kerb stubs at the corners, where the pavements of both roads meet.
    for (auto [cx, cy, dx, dy] : {std::tuple{0, 0, 1, 1}, std::tuple{63, 0, -1, 1},
                                  std::tuple{0, 47, 1, -1}, std::tuple{63, 47, -1, -1}}) {
        c.px(cx, cy, kKerbLight);
        c.px(cx + dx, cy, kKerbLight);
        c.px(cx, cy + dy, kKerbLight);
        c.px(cx + dx, cy + dy, kKerbDark);
    }
    if (!top)
        for (int x = 0; x < 64; ++x) {
            c.px(x, 0, kKerbLight);
            c.px(x, 1, kKerbDark);
        }
    if (!bottom)
        for (int x = 0; x < 64; ++x) {
            c.px(x, 46, kKerbDark);
            c.px(x, 47, kKerbLight);
        }
    if (!left)
        for (int y = 0; y < 48; ++y) {
            c.px(0, y, kKerbLight);
            c.px(1, y, kKerbDark);
        }
    if (!right)
        for (int y = 0; y < 48; ++y) {
            c.px(62, y, kKerbDark);
            c.px(63, y, kKerbLight);
        }
    if (!top || !bottom) // the horizontal road runs through
        for (int x = 2; x < 62; ++x)
            if (dashOn(x)) {
                c.px(x, 23, kPaint);
                c.px(x, 24, kPaint);
            }
    if (!left || !right) // the vertical road runs through
        for (int y = 2; y < 46; ++y)
            if (dashOn(y)) {
                c.px(31, y, kPaint);
                c.px(32, y, kPaint);
            }
    if (top && bottom && left && right) {
        // A full crossing: pedestrian zebras on each arm's mouth.
        for (int x = 6; x < 58; x += 4) {
            c.rect(x, 2, 2, 4, kPaint);
            c.rect(x, 42, 2, 4, kPaint);
        }
        for (int y = 9; y < 40; y += 4) {
            c.rect(2, y, 4, 2, kPaint);
            c.rect(58, y, 4, 2, kPaint);
        }
    }
    return c;
}

// Vertical road whose extra right lane ends towards the top: a dashed lane
// line below, a slanted edge line and hatching where the lane is gone.
Canvas laneEndsTopRight()
{
    Canvas c = verticalRoad(48);
    for (int y = 24; y < 48; ++y)
        if (dashOn(y)) {
            c.px(47, y, kPaint);
            c.px(48, y, kPaint);
        }
    // Slanted edge from (47, 24) to (61, 2) and hatching beyond it.
    auto edgeX = [](int y) { return 47 + (24 - y) * 14 / 22; };
    for (int y = 2; y <= 24; ++y) {
        c.px(edgeX(y), y, kPaint);
        c.px(edgeX(y) + 1, y, kPaint);
        for (int x = edgeX(y) + 2; x < 62; ++x)
            if ((x + y) % 6 == 0)
                c.px(x, y, kPaint);
    }
    return c;
}

// A side lane joins from the right through a gap in the kerb, marked with a
// give-way line of triangles.
Canvas laneJoinsRight()
{
    Canvas c = verticalRoad(48);
    for (int y = 6; y < 42; ++y) {
        c.px(62, y, asphaltAt(62, y));
        c.px(63, y, asphaltAt(63, y));
    }
    // Rounded kerb ends of the gap.
    c.px(61, 5, kKerbDark);
    c.px(61, 42, kKerbDark);
    for (int y = 8; y < 40; y += 5) {
        c.px(56, y + 1, kPaint);
        c.hline(56, 57, y + 2, kPaint);
        c.hline(56, 58, y + 3, kPaint);
        c.px(56, y, kPaint);
    }
    // The joining lane's arrow, pointing up and to the left.
    c.vline(48, 16, 32, kPaint);
    c.vline(49, 16, 32, kPaint);
    c.line(44, 20, 48, 16, kPaint);
    c.line(53, 20, 49, 16, kPaint);
    return c;
}

// Parking bays along the right (or, mirrored, left) kerb; `entry` makes this
// the piece where the parking strip starts (a slanted edge at the top).
Canvas parking(bool entry, bool leftSide)
{
    Canvas c = verticalRoad(48);
    const int from = entry ? 24 : 0;
    for (int y = from; y < 48; ++y) {
        c.px(47, y, kPaint);
        c.px(48, y, kPaint);
    }
    for (int y = entry ? 32 : 0; y < 48; y += kPeriod)
        c.hline(49, 61, y, kPaint);
    if (entry) {
        for (int y = 2; y < 24; ++y) {
            const int x = 61 - (y - 2) * 13 / 21;
            c.px(x, y, kPaint);
            c.px(x + 1 > 61 ? 61 : x + 1, y, kPaint);
        }
    }
    if (leftSide)
        c = flipped(c, true, false);
    // A "P" painted in a bay, drawn after mirroring so that it reads.
    c.text(leftSide ? 8 : 53, entry ? 37 : 21, "P", kPaint, 1, true);
    return c;
}

// Near a crossing the centre line is solid.
void solidCentre(Canvas &c, bool verticalRoad)
{
    if (verticalRoad)
        c.rect(31, 0, 2, c.height(), kPaint);
    else
        c.rect(0, 23, c.width(), 2, kPaint);
}

// A double dividing line, as a short insert laid over a road.
Canvas doubleLine(bool vertical)
{
    Canvas c(vertical ? 8 : 48, vertical ? 48 : 8);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const int across = vertical ? x : y;
            const bool paint = across == 1 || across == 2 || across == 5 || across == 6;
            c.px(x, y, paint ? kPaint : asphaltAt(x, y));
        }
    return c;
}

} // namespace

Canvas roadPiece(int kind)
{
    switch (kind) {
    case 8: return verticalRoad(16);
    case 9: { // stop line for traffic coming up the right lane, crossing above
        Canvas c = verticalRoad(16, false);
        solidCentre(c, true);
        c.rect(33, 1, 29, 3, kStopPaint);
        c.text(40, 7, "STOP", kStopPaint, 1, true);
        return c;
    }
    case 10: { // stop line for traffic coming down the left lane, crossing below
        Canvas c = verticalRoad(16, false);
        solidCentre(c, true);
        c.rect(2, 12, 29, 3, kStopPaint);
        c.text(9, 4, "STOP", kStopPaint, 1, true);
        return c;
    }
    case 11: return horizontalRoad(16);
    case 12: { // traffic going right in the lower lane stops at the right edge
        Canvas c = horizontalRoad(16, false);
        solidCentre(c, false);
        c.rect(12, 25, 3, 21, kStopPaint);
        rotatedStop(c, 4, 28);
        return c;
    }
    case 13: { // traffic going left in the upper lane stops at the left edge
        Canvas c = horizontalRoad(16, false);
        solidCentre(c, false);
        c.rect(1, 2, 3, 21, kStopPaint);
        rotatedStop(c, 7, 5);
        return c;
    }
    case 14: return crossing(true, true, true, true);
    case 15: return crossing(false, true, true, true);
    case 16: return crossing(true, false, true, true);
    case 17: return crossing(true, true, false, true);
    case 18: return crossing(true, true, true, false);
    case 21: return horizontalRoad(48);
    case 22: return verticalRoad(48);
    case 31: return laneEndsTopRight();
    case 32: return flipped(laneEndsTopRight(), false, true);
    case 33: return flipped(laneEndsTopRight(), true, true);
    case 34: return flipped(laneEndsTopRight(), true, false);
    case 35: return laneJoinsRight();
    case 36: return flipped(laneJoinsRight(), true, false);
    case 37: return parking(true, false);
    case 38: return parking(true, true);
    case 39: return parking(false, false);
    case 40: return parking(false, true);
    case 41: return doubleLine(true);
    case 42: return doubleLine(false);
    default: throw std::logic_error("not a road piece");
    }
}

} // namespace artgen
