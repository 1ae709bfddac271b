// SPDX-License-Identifier: GPL-3.0-or-later
// The four subjects, 32x32 on black. Features are at least two pixels wide so
// they survive the half-size view.

#include "tools/artgen/Pictures.h"

namespace artgen {

namespace {

constexpr QRgb kEyeWhite = qRgb(250, 250, 250);
constexpr QRgb kSkin = qRgb(244, 192, 150);
constexpr QRgb kUniform = qRgb(34, 48, 136);
constexpr QRgb kUniformLight = qRgb(60, 80, 180);
constexpr QRgb kGold = qRgb(250, 204, 40);

void eye(Canvas &c, int x, int y, int lookX)
{
    c.rect(x, y, 4, 4, kEyeWhite);
    c.rect(x + 1 + lookX, y + 1, 2, 2, kInk);
}

// Shades a filled face: lighter towards the top left, darker bottom right.
void litFrom(Canvas &c, QRgb base)
{
    const int w = c.width(), h = c.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (c.at(x, y) == base) {
                const double d = (x + y) / double(w + h);
                c.px(x, y, d < 0.3 ? shade(base, 1.18) : d > 0.72 ? shade(base, 0.78) : base);
            }
}

Canvas policeman()
{
    Canvas c(32, 32);
    // Square body with shoulder boards, buttons and belt.
    c.rect(4, 15, 24, 16, kUniform);
    c.rect(5, 16, 3, 14, kUniformLight);
    c.rect(4, 15, 6, 2, kGold);
    c.rect(22, 15, 6, 2, kGold);
    for (int y : {19, 23})
        c.rect(15, y, 2, 2, kGold);
    c.rect(4, 26, 24, 2, qRgb(110, 64, 30));
    c.rect(15, 26, 2, 2, kGold);
    // Face.
    c.rect(9, 8, 14, 8, kSkin);
    c.rect(11, 10, 3, 2, kInk);
    c.rect(18, 10, 3, 2, kInk);
    c.rect(13, 14, 6, 1, qRgb(150, 60, 50));
    // Cap: crown, red band, visor, badge.
    c.rect(7, 1, 18, 5, kUniform);
    c.rect(8, 1, 6, 2, kUniformLight);
    c.rect(7, 5, 18, 2, qRgb(210, 30, 40));
    c.rect(8, 7, 16, 2, qRgb(24, 24, 40));
    c.rect(15, 2, 2, 3, kGold);
    c.inkOutline();
    return c;
}

Canvas redCircle()
{
    Canvas c(32, 32);
    const QRgb red = qRgb(226, 36, 36);
    c.ellipse(1, 1, 30, 30, red);
    litFrom(c, red);
    // Angry brows, glaring eyes, a wide grin with teeth.
    eye(c, 8, 10, 1);
    eye(c, 19, 10, -1);
    c.line(7, 7, 12, 9, kInk);
    c.line(7, 8, 12, 10, kInk);
    c.line(24, 7, 19, 9, kInk);
    c.line(24, 8, 19, 10, kInk);
    c.rect(9, 19, 14, 4, kInk);
    c.rect(10, 20, 12, 2, kEyeWhite);
    c.vline(13, 20, 21, kInk);
    c.vline(18, 20, 21, kInk);
    c.inkOutline();
    return c;
}

Canvas yellowOval()
{
    Canvas c(32, 32);
    const QRgb yellow = qRgb(250, 220, 40);
    c.ellipse(5, 0, 22, 32, yellow);
    litFrom(c, yellow);
    eye(c, 9, 9, 0);
    eye(c, 19, 9, 0);
    // A shy smile and rosy cheeks.
    c.rect(8, 16, 3, 2, qRgb(248, 150, 90));
    c.rect(21, 16, 3, 2, qRgb(248, 150, 90));
    c.rect(12, 21, 8, 2, kInk);
    c.rect(11, 19, 2, 2, kInk);
    c.rect(19, 19, 2, 2, kInk);
    c.inkOutline();
    return c;
}

Canvas greenSquare()
{
    Canvas c(32, 32);
    const QRgb green = qRgb(60, 196, 72);
    c.rect(2, 2, 28, 28, green);
    litFrom(c, green);
    // Round glasses and a calm straight mouth: a plain citizen.
    c.frame(6, 9, 8, 7, kInk);
    c.frame(18, 9, 8, 7, kInk);
    c.hline(14, 17, 11, kInk);
    c.rect(8, 11, 4, 3, kEyeWhite);
    c.rect(20, 11, 4, 3, kEyeWhite);
    c.rect(9, 12, 2, 2, kInk);
    c.rect(21, 12, 2, 2, kInk);
    c.rect(11, 21, 10, 2, kInk);
    c.inkOutline();
    return c;
}

} // namespace

std::vector<Picture> subjectPictures()
{
    return {{"500.png", 0, policeman()},
            {"501.png", 1, redCircle()},
            {"502.png", 2, yellowOval()},
            {"503.png", 3, greenSquare()}};
}

} // namespace artgen
