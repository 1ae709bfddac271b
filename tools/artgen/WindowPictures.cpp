// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's own pictures: the grenade, the blast, the police cap and
// rank strip of the victory screen, the prisoner of the tribunal screen, and
// the two 1-bit masks taken from their pictures.

#include "tools/artgen/Pictures.h"

#include <cmath>

namespace artgen {

namespace {

constexpr QRgb kGold = qRgb(250, 204, 40);
constexpr QRgb kGoldDark = qRgb(190, 140, 20);

Canvas grenade()
{
    Canvas c(16, 16);
    c.ellipse(2, 4, 11, 12, qRgb(70, 120, 50));
    // Segment grooves of the body.
    for (int x = 2; x < 13; ++x)
        for (int y : {8, 11})
            if (c.at(x, y) != kClear)
                c.px(x, y, qRgb(40, 80, 30));
    c.vline(7, 5, 14, qRgb(40, 80, 30));
    c.rect(4, 6, 2, 2, qRgb(130, 180, 90));
    c.rect(6, 1, 4, 4, qRgb(150, 150, 160));  // fuse head
    c.rect(10, 2, 4, 2, qRgb(150, 150, 160)); // lever
    c.inkOutline();
    c.ellipseRing(11, 0, 5, 5, 1, qRgb(230, 230, 240)); // pin ring
    return c;
}

Canvas blast()
{
    // No black anywhere: the blast is copied as an opaque square.
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double dx = x + 0.5 - 32, dy = y + 0.5 - 32;
            const double angle = std::atan2(dy, dx);
            const double spikes = 0.78 + 0.22 * std::sin(angle * 9) * std::cos(angle * 4 + 1);
            const double r = std::sqrt(dx * dx + dy * dy) / (32 * spikes);
            const double n = noise(x, y, 121) * 0.18;
            const double t = r + n;
            QRgb col = t < 0.25   ? qRgb(255, 255, 230)
                       : t < 0.45 ? qRgb(255, 240, 120)
                       : t < 0.65 ? qRgb(255, 180, 40)
                       : t < 0.85 ? qRgb(240, 100, 20)
                       : t < 1.05 ? qRgb(190, 40, 20)
                                  : qRgb(90, 30, 24);
            c.px(x, y, col);
        }
    return c;
}

Canvas policeCap()
{
    Canvas c(128, 64);
    // Crown, seen a little from the front.
    c.ellipse(14, 4, 100, 34, qRgb(34, 48, 140));
    c.ellipse(22, 7, 50, 14, qRgb(60, 80, 180));
    // Red band.
    c.rect(22, 28, 84, 12, qRgb(210, 30, 40));
    c.hline(22, 105, 28, qRgb(240, 80, 80));
    // Black-lacquer visor with a shine (near-black, so it shows).
    c.ellipse(16, 36, 96, 24, qRgb(24, 24, 36));
    c.ellipse(30, 40, 40, 6, qRgb(90, 90, 120));
    c.rect(16, 36, 96, 6, qRgb(210, 30, 40));
    // Golden cockade with a star.
    c.ellipse(55, 22, 18, 20, kGold);
    c.ellipse(59, 26, 10, 12, kGoldDark);
    c.polygon({QPoint(64, 27), QPoint(66, 31), QPoint(69, 31), QPoint(67, 34), QPoint(68, 37),
               QPoint(64, 35), QPoint(60, 37), QPoint(61, 34), QPoint(59, 31), QPoint(62, 31)},
              qRgb(220, 30, 30));
    // Chin strap cord.
    c.hline(26, 102, 43, kGold);
    c.rect(24, 42, 4, 3, kGold);
    c.rect(100, 42, 4, 3, kGold);
    c.inkOutline();
    return c;
}

void star(Canvas &c, int cx, int cy, QRgb colour)
{
    c.polygon({QPoint(cx, cy - 5), QPoint(cx + 1, cy - 1), QPoint(cx + 5, cy - 1),
               QPoint(cx + 2, cy + 1), QPoint(cx + 3, cy + 5), QPoint(cx, cy + 2),
               QPoint(cx - 3, cy + 5), QPoint(cx - 2, cy + 1), QPoint(cx - 5, cy - 1),
               QPoint(cx - 1, cy - 1)},
              colour);
}

Canvas rankStrip()
{
    // Two shoulder boards side by side on a dark-blue ground (copied opaque).
    Canvas c(150, 38, qRgb(20, 24, 60));
    for (int k = 0; k < 2; ++k) {
        const int x = 6 + k * 72;
        c.rect(x, 5, 66, 28, kGold);
        c.rect(x + 56, 5, 10, 28, kGoldDark); // the rounded end
        c.ellipse(x + 52, 5, 16, 28, kGoldDark);
        c.hline(x, x + 60, 5, qRgb(255, 236, 140));
        // Two blue stripes and three stars: a colonel's boards.
        c.rect(x, 13, 58, 3, qRgb(30, 60, 170));
        c.rect(x, 22, 58, 3, qRgb(30, 60, 170));
        star(c, x + 14, 19, qRgb(240, 240, 250));
        star(c, x + 30, 12, qRgb(240, 240, 250));
        star(c, x + 30, 27, qRgb(240, 240, 250));
        c.ellipse(x + 54, 16, 6, 6, qRgb(200, 200, 210)); // button
        c.frame(x, 5, 58, 28, kInk);
    }
    return c;
}

Canvas prisoner()
{
    Canvas c(300, 200);
    // The cell's back wall, a small barred window above.
    c.rect(40, 0, 220, 190, qRgb(70, 66, 80));
    for (int y = 0; y < 190; y += 10)
        for (int x = 40; x < 260; ++x)
            if ((x + (y / 10) % 2 * 10) % 20 == 0)
                c.vline(x, y, y + 9, qRgb(56, 52, 64));
    for (int y = 9; y < 190; y += 10)
        c.hline(40, 259, y, qRgb(56, 52, 64));
    c.rect(170, 24, 50, 30, qRgb(120, 160, 220));
    for (int x = 176; x < 220; x += 10)
        c.rect(x, 24, 3, 30, qRgb(40, 40, 50));
    // The prisoner: striped clothes, sad face, hands on the bars.
    c.ellipse(100, 150, 100, 60, qRgb(230, 230, 230));
    c.rect(100, 180, 100, 20, qRgb(230, 230, 230));
    for (int y = 152; y < 200; y += 8)
        for (int x = 100; x < 200; ++x)
            for (int k = 0; k < 3; ++k)
                if (c.at(x, y + k) != kClear)
                    c.px(x, y + k, qRgb(40, 40, 60));
    c.ellipse(118, 78, 64, 76, qRgb(244, 192, 150));
    c.ellipse(118, 70, 64, 30, qRgb(100, 70, 40)); // cropped hair
    c.rect(118, 86, 64, 6, qRgb(244, 192, 150));
    c.rect(134, 104, 10, 8, qRgb(250, 250, 250));
    c.rect(156, 104, 10, 8, qRgb(250, 250, 250));
    c.rect(137, 106, 5, 5, kInk);
    c.rect(159, 106, 5, 5, kInk);
    c.line(132, 100, 144, 96, kInk);
    c.line(168, 100, 156, 96, kInk);
    c.rect(148, 113, 4, 10, qRgb(210, 150, 120));
    // A downturned mouth and a tear.
    c.line(138, 136, 150, 130, kInk);
    c.line(150, 130, 162, 136, kInk);
    c.rect(132, 114, 3, 6, qRgb(120, 200, 255));
    c.ellipse(100, 120, 22, 16, qRgb(244, 192, 150));
    c.ellipse(178, 120, 22, 16, qRgb(244, 192, 150));
    // Iron bars in front of everything, lit on their left edge.
    for (int x = 48; x < 260; x += 26) {
        c.rect(x, 0, 8, 200, qRgb(96, 100, 112));
        c.vline(x + 1, 0, 199, qRgb(170, 176, 190));
        c.vline(x + 7, 0, 199, qRgb(40, 42, 50));
    }
    c.rect(30, 0, 240, 8, qRgb(96, 100, 112));
    c.rect(30, 190, 240, 10, qRgb(96, 100, 112));
    c.hline(30, 269, 1, qRgb(170, 176, 190));
    c.rect(30, 84, 240, 6, qRgb(96, 100, 112));
    c.hline(30, 269, 84, qRgb(170, 176, 190));
    // Fingers over the bar.
    for (int x : {102, 110, 184, 192})
        c.rect(x, 114, 6, 8, qRgb(244, 192, 150));
    c.inkOutline();
    return c;
}

} // namespace

QImage maskOf(const Canvas &picture)
{
    QImage mask(picture.width(), picture.height(), QImage::Format_Mono);
    mask.setColorCount(2);
    mask.setColor(0, qRgb(0, 0, 0));
    mask.setColor(1, qRgb(255, 255, 255));
    mask.fill(0); // also clears the row padding, which the PNG writer copies
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            mask.setPixel(x, y, picture.at(x, y) == kClear ? 1 : 0);
    return mask;
}

std::vector<Picture> windowPictures()
{
    return {{"charge.png", 0, grenade()},
            {"blast.png", 0, blast()},
            {"capPicture.png", 0, policeCap()},
            {"shoulderBoards.png", 0, rankStrip()},
            {"tribunalPicture.png", 0, prisoner()}};
}

} // namespace artgen
