// SPDX-License-Identifier: GPL-3.0-or-later
// Decorations: stones, trees, lamps, traffic signs; the road pieces come from
// Roads.cpp.

#include "tools/artgen/Pictures.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {

// Paints one picture for each kind from 0 to 42 and returns them in that order. decoration() picks
// a drawing function by number and passes the numbers it does not know to roadPiece(). Plants are
// painted from the ground up, with shadow, trunk and then foliage, so later parts hide the joints
// of earlier ones. Crowns, fir tiers and sign plates are outlined on a canvas of their own and
// then stamped, so the outline follows that part alone. All speckles come from noise() with fixed
// salts, so the pictures are the same on every run.
constexpr QRgb kLeaf = qRgb(56, 160, 48);
constexpr QRgb kLeafDark = qRgb(30, 104, 36);
constexpr QRgb kLeafLight = qRgb(132, 212, 72);
constexpr QRgb kFir = qRgb(24, 116, 64);
constexpr QRgb kBark = qRgb(120, 76, 40);
constexpr QRgb kBarkDark = qRgb(78, 48, 26);
// Dark but not pure black, which would make the shadow transparent.
constexpr QRgb kShadow = qRgb(28, 34, 30);
constexpr QRgb kMetal = qRgb(150, 156, 168);
constexpr QRgb kMetalDark = qRgb(92, 96, 110);
constexpr QRgb kSignRed = qRgb(220, 30, 36);
constexpr QRgb kSignBlue = qRgb(30, 80, 200);
constexpr QRgb kSignWhite = qRgb(248, 248, 248);
constexpr QRgb kBulb = qRgb(255, 250, 190);
// The two ends of the colour run in a light cone: kLight at the lamp, kLightFar at the ground.
constexpr QRgb kLight = qRgb(255, 240, 150);
constexpr QRgb kLightFar = qRgb(200, 170, 80);

// A leafy blob lit from the top left: dark rim bottom-right, light top-left,
// leaf speckles; `salt` varies the speckles between trees.
void crown(Canvas &c, int x, int y, int w, int h, QRgb base, int salt)
{
    const double cx = x + w / 2.0, cy = y + h / 2.0;
    // The blob is as large as the target, so both share coordinates and it can be stamped at (0,
    // 0). Overlapping crowns each keep their own rim this way.
    Canvas blob(c.width(), c.height());
    blob.ellipse(x, y, w, h, base);
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            if (blob.at(i, j) == kClear)
                continue;
            const double dx = (i + 0.5 - cx) / (w / 2.0), dy = (j + 0.5 - cy) / (h / 2.0);
            // The first term lights the top left, the second darkens the rim all round. At dx = dy
            // = -0.5 the result is 0.7 - 0.15 = 0.55, a light pixel; at 0.5 it is -0.85, a dark
            // one; the centre gives 0 and keeps the base colour.
            const double light = -(dx + dy) * 0.7 - (dx * dx + dy * dy) * 0.3;
            QRgb col = light > 0.35    ? mix(base, kLeafLight, 0.6)
                       : light < -0.55 ? mix(base, kLeafDark, 0.7)
                                       : base;
            // About 9 % of the pixels turn darker and 7 % lighter. The noise uses canvas
            // positions, so crowns with the same salt would share one pattern where they overlap;
            // each call therefore has its own salt.
            const double n = noise(i, j, salt);
            if (n < 0.09)
                col = shade(col, 0.72);
            else if (n > 0.93)
                col = shade(col, 1.25);
            blob.px(i, j, col);
        }
    blob.inkOutline();
    c.stamp(blob, 0, 0);
}

void trunk(Canvas &c, int x, int y, int w, int h)
{
    // Shadow first, falling to the bottom right of the trunk's foot.
    c.ellipse(x - 2, y + h - 4, w + 10, 6, kShadow);
    c.rect(x, y, w, h, kBark);
    c.vline(x, y, y + h - 1, kBarkDark);
    c.vline(x + w - 1, y, y + h - 1, kBarkDark);
    // Only the foot gets an ink line; the top needs none because the crown is drawn over it.
    c.hline(x, x + w - 1, y + h - 1, kInk);
}

Canvas stone()
{
    Canvas c(8, 8);
    c.ellipse(0, 1, 8, 7, qRgb(140, 136, 128));
    c.ellipse(1, 2, 4, 3, qRgb(196, 192, 182));
    c.px(5, 5, qRgb(96, 92, 88));
    c.inkOutline();
    return c;
}

Canvas roundTree()
{
    Canvas c(32, 64);
    // The trunk begins at row 30 and the crown reaches down to row 33, so the crown has to come
    // second to hide the trunk's top.
    trunk(c, 13, 30, 6, 32);
    crown(c, 1, 2, 30, 32, kLeaf, 11);
    return c;
}

Canvas poplar()
{
    Canvas c(32, 64);
    trunk(c, 14, 46, 4, 16);
    crown(c, 5, 1, 22, 50, qRgb(40, 136, 64), 12);
    return c;
}

Canvas bigTree()
{
    Canvas c(64, 64);
    c.ellipse(14, 50, 44, 12, kShadow);
    c.rect(29, 40, 7, 16, kBark);
    c.vline(29, 40, 55, kBarkDark);
    c.hline(29, 35, 55, kInk);
    crown(c, 4, 12, 30, 30, kLeaf, 21);
    crown(c, 30, 10, 30, 30, kLeaf, 22);
    crown(c, 14, 1, 36, 34, kLeaf, 23);
    // The last crown lies in front of the others and reaches row 45, which covers the top of the
    // trunk at row 40.
    crown(c, 18, 22, 30, 24, kLeaf, 24);
    return c;
}

Canvas dryTree()
{
    Canvas c(64, 64);
    c.ellipse(18, 54, 36, 8, kShadow);
    c.rect(29, 30, 6, 28, kBark);
    c.vline(29, 30, 57, kBarkDark);
    // Bare branches, each two pixels thick so they survive a half-size view.
    const int branches[][4] = {{31, 32, 12, 14}, {33, 30, 52, 10}, {31, 22, 22, 4}, {33, 20, 42, 2},
                               {22, 20, 8, 20},  {44, 18, 58, 24}, {18, 16, 14, 6}, {48, 14, 50, 4}};
    // Each entry holds the start and end points of one branch. The second line, one column to the
    // right in darker bark, gives the branch its thickness and its shaded side.
    for (const auto &b : branches) {
        c.line(b[0], b[1], b[2], b[3], kBark);
        c.line(b[0] + 1, b[1], b[2] + 1, b[3], kBarkDark);
    }
    // The outline goes around the branches, not onto them: inkOutline() would turn branches two
    // pixels thick entirely into ink.
    c.outerOutline();
    return c;
}

Canvas birch()
{
    Canvas c(61, 100);
    c.ellipse(12, 88, 44, 10, kShadow);
    c.rect(27, 50, 7, 44, qRgb(232, 228, 216));
    // Marks in the bark every seven rows. The start column cycles through 28, 29 and 27, so they
    // do not line up.
    for (int y = 54; y < 92; y += 7)
        c.hline(27 + (y / 7) % 3, 29 + (y / 7) % 3, y, kInk);
    c.vline(33, 50, 93, qRgb(170, 166, 156));
    c.hline(27, 33, 93, kInk);
    crown(c, 2, 22, 30, 34, kLeaf, 31);
    crown(c, 28, 18, 31, 36, kLeaf, 32);
    crown(c, 10, 1, 42, 40, kLeaf, 33);
    crown(c, 14, 30, 34, 30, kLeaf, 34);
    return c;
}

Canvas fir()
{
    Canvas c(61, 100);
    c.ellipse(10, 86, 46, 10, kShadow);
    c.rect(27, 76, 7, 16, kBark);
    c.hline(27, 33, 91, kInk);
    // Tiers from the bottom up, each a triangle lit on its left half.
    const int tiers[][3] = {{80, 28, 58}, {62, 24, 46}, {44, 20, 34}, {26, 15, 22}};
    // An entry is the base row, half the width at the base, and a height from which the tip is
    // worked out. The lowest tier has its tip at 80 - 58 / 2 - 6 = 45, above the next base at row
    // 62, so the tiers overlap without a gap. The upper tier is stamped later and lies in front.
    for (const auto &t : tiers) {
        const int base = t[0], half = t[1], height = t[2];
        Canvas tier(61, 100);
        tier.polygon(
            {QPoint(30 - half, base), QPoint(31 + half, base), QPoint(30 + 1, base - height / 2 - 6)},
            kFir);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 61; ++x)
                if (tier.at(x, y) != kClear) {
                    QRgb col = x < 30 ? qRgb(46, 150, 84) : kFir;
                    if (noise(x, y, 41) < 0.08)
                        col = shade(col, 0.7);
                    // Set after the light side and the speckles, so the lower edge of a tier is
                    // one even dark band.
                    if (y >= base - 2)
                        col = qRgb(14, 70, 44);
                    tier.px(x, y, col);
                }
        // Outlined before stamping, so every tier keeps its lower edge where it lies over the one
        // below.
        tier.inkOutline();
        c.stamp(tier, 0, 0);
    }
    return c;
}

// A light cone from (x0, y0) widening downwards to the span [x1, x2] at y1;
// brighter near the lamp, dimmer far from it.
void cone(Canvas &c, int x0, int y0, int x1, int x2, int y1)
{
    for (int y = y0; y <= y1; ++y) {
        // Runs from 0 at the lamp to 1 at the last row and drives both the width and the colour.
        // y1 must be greater than y0, or this divides by zero.
        const double t = double(y - y0) / (y1 - y0);
        const int a = int(std::lround(x0 + (x1 - x0) * t));
        const int b = int(std::lround(x0 + (x2 - x0) * t));
        for (int x = std::min(a, b); x <= std::max(a, b); ++x)
            c.px(x, y, mix(kLight, kLightFar, t));
    }
}

void lampPost(Canvas &c, int poleX)
{
    c.rect(poleX, 3, 2, 43, kMetal);
    c.vline(poleX + 1, 3, 45, kMetalDark);
    c.rect(poleX, 44, 2, 4, kMetalDark);
    c.hline(poleX, poleX + 1, 47, kInk);
}

Canvas lamp(bool left, bool right)
{
    // A lamp with one arm is 8 wide, with the pole at the edge away from the bulb: column 6 for a
    // left arm, 0 for a right one. With two arms the pole takes columns 7 and 8, the middle of 16.
    const int w = left && right ? 16 : 8;
    Canvas c(w, 48);
    const int poleX = left && right ? 7 : left ? 6 : 0;
    if (left) {
        // The cone starts as one pixel at column 2, below the bulb, and ends just before the pole.
        // The arm and the bulb come after it so that the light does not cover them.
        cone(c, 2, 7, 0, poleX - 1, 44);
        c.rect(1, 3, poleX, 2, kMetalDark);
        c.rect(0, 5, 5, 2, kBulb);
        c.hline(0, 4, 4, kInk);
    }
    if (right) {
        // Mirrors the left side: column w - 3 is as far from the right edge as column 2 is from
        // the left one.
        cone(c, w - 3, 7, poleX + 2, w - 1, 44);
        c.rect(poleX + 1, 3, w - poleX - 1, 2, kMetalDark);
        c.rect(w - 5, 5, 5, 2, kBulb);
        c.hline(w - 5, w - 1, 4, kInk);
    }
    // Drawn last, so the pole stays in front of the arms.
    lampPost(c, poleX);
    return c;
}

// A sign on a pole: `plate` draws the plate into the top 15 rows.
template <typename Plate>
Canvas sign(Plate plate)
{
    Canvas c(16, 32);
    c.rect(7, 12, 2, 18, kMetal);
    c.vline(8, 12, 29, kMetalDark);
    c.ellipse(4, 28, 9, 4, kShadow);
    c.rect(6, 29, 4, 2, kMetalDark);
    // The plate has its own canvas so that its outline does not run along the pole. Stamped last,
    // it hides the top of the pole, which starts at row 12.
    Canvas p(16, 16);
    plate(p);
    c.stamp(p, 0, 0);
    return c;
}

void roundPlate(Canvas &p, QRgb ring, QRgb inside)
{
    p.ellipse(1, 0, 14, 14, ring);
    // A disc of 10 centred on one of 14 leaves a ring two pixels wide.
    p.ellipse(3, 2, 10, 10, inside);
}

Canvas trafficSign(int kind)
{
    switch (kind) {
    case 23:
        return sign([](Canvas &p) {
            p.ellipse(1, 0, 14, 14, kSignRed);
            p.rect(3, 5, 10, 4, kSignWhite);
            p.inkOutline();
        });
    case 24:
        return sign([](Canvas &p) {
            roundPlate(p, kSignRed, kSignBlue);
            // Eight overlapping 2x2 squares, each one pixel further right and down, form a bar
            // from (4, 3) to (12, 11).
            for (int i = 0; i < 8; ++i)
                p.rect(4 + i, 3 + i, 2, 2, kSignRed);
            p.inkOutline();
        });
    case 25:
        return sign([](Canvas &p) {
            roundPlate(p, kSignRed, kSignBlue);
            for (int i = 0; i < 8; ++i) {
                p.rect(4 + i, 3 + i, 2, 2, kSignRed);
                // Column 10 - i mirrors column 4 + i about the plate's middle, between columns 7
                // and 8, so the two bars cross evenly.
                p.rect(10 - i, 3 + i, 2, 2, kSignRed);
            }
            p.inkOutline();
        });
    case 26:
        return sign([](Canvas &p) {
            roundPlate(p, kSignRed, kSignWhite);
            p.text(4, 5, "30", kInk, 1, true);
            // Comes after the digits, whose ink counts as drawn; the outline therefore follows the
            // disc and leaves the digits alone.
            p.inkOutline();
        });
    case 27:
        return sign([](Canvas &p) {
            p.ellipse(1, 0, 14, 14, kSignBlue);
            p.text(4, 5, "10", kSignWhite, 1, true);
            p.inkOutline();
        });
    case 28:
        return sign([](Canvas &p) {
            p.rect(1, 0, 14, 14, kSignBlue);
            p.frame(2, 1, 12, 12, kSignWhite);
            p.text(6, 3, "P", kSignWhite);
            p.inkOutline();
        });
    case 29:
        return sign([](Canvas &p) {
            p.rect(1, 0, 14, 14, kMetal);
            p.rect(6, 2, 4, 10, kMetalDark);
            p.px(3, 2, kMetalDark);
            p.px(12, 2, kMetalDark);
            p.px(3, 11, kMetalDark);
            p.px(12, 11, kMetalDark);
            p.inkOutline();
        });
    // Kind 30 ends up here, as decoration() passes only 23 to 30.
    default:
        return sign([](Canvas &p) {
            p.ellipse(1, 0, 14, 14, kMetal);
            p.ellipse(3, 2, 10, 10, qRgb(170, 176, 186));
            p.rect(6, 3, 4, 8, kMetalDark);
            p.inkOutline();
        });
    }
}

Canvas decoration(int kind)
{
    switch (kind) {
    case 0: return stone();
    case 1: return roundTree();
    case 2: return poplar();
    case 3: return bigTree();
    case 4: return dryTree();
    case 5: return lamp(true, false);
    case 6: return lamp(false, true);
    case 7: return lamp(true, true);
    case 19: return birch();
    case 20: return fir();
    default:
        if (kind >= 23 && kind <= 30)
            return trafficSign(kind);
        // Receives the remaining kinds: 8 to 18, 21, 22 and 31 to 42.
        return roadPiece(kind);
    }
}

} // namespace

std::vector<Picture> decorationPictures()
{
    std::vector<Picture> out;
    // Counting up without gaps makes a picture's index in the list equal to its kind; the files
    // run from 5000.png to 5042.png.
    for (int kind = 0; kind <= 42; ++kind)
        out.push_back({std::to_string(5000 + kind) + ".png", kind, decoration(kind)});
    return out;
}

} // namespace artgen
