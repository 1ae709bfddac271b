// SPDX-License-Identifier: GPL-3.0-or-later
// Obstacles: public buildings, huts, houses, rubbish, the school, high-rises,
// the supermarket, the kiosk and the factory. Each is drawn as a front with a
// roof band above it, lit from the top left, with a 1-pixel ink outline.

#include "tools/artgen/BuildingParts.h"
#include "tools/artgen/Pictures.h"

#include <string>
#include <string_view>

namespace artgen {

namespace {

constexpr QRgb kRoofGrey = qRgb(120, 118, 126);
constexpr QRgb kRoofRed = qRgb(196, 64, 44);
constexpr QRgb kRoofGreen = qRgb(52, 140, 82);
constexpr QRgb kSteam = qRgb(226, 230, 236);

// ---- The four 120x50 public buildings ------------------------------------

Canvas policeStation()
{
    Canvas c(120, 50);
    flatRoof(c, 0, 0, 120, 10, kRoofGrey);
    c.rect(56, 1, 8, 5, qRgb(40, 110, 250)); // the blue roof light
    c.rect(57, 1, 3, 2, qRgb(170, 210, 255));
    plainWall(c, 0, 10, 120, 40, qRgb(196, 206, 226));
    // The name in large letters, so that it still reads when the view shrinks.
    signboard(c, 60, 11, "МИЛИЦИЯ", qRgb(30, 60, 170), qRgb(250, 250, 250), 2);
    c.rect(0, 32, 120, 2, qRgb(30, 60, 170)); // blue stripe
    windowGrid(c, 4, 36, 3, 1, 10, 10, 14, 0, [](int k, int) { return k != 1; });
    windowGrid(c, 78, 36, 3, 1, 10, 10, 14, 0, [](int k, int) { return k == 1; });
    door(c, 52, 35, 16, 15, qRgb(60, 70, 120));
    c.vline(59, 36, 48, kInk);
    c.inkOutline();
    return c;
}

Canvas beerHall()
{
    Canvas c(120, 50);
    tiledRoof(c, 0, 0, 120, 14, qRgb(150, 86, 40), 8);
    plankWall(c, 0, 14, 120, 36, qRgb(170, 110, 60));
    signboard(c, 42, 16, "ПИВО", qRgb(110, 60, 24), qRgb(255, 210, 60), 2);
    // A foaming mug next to the sign.
    c.rect(72, 20, 10, 14, qRgb(250, 180, 40));
    c.rect(70, 17, 14, 4, qRgb(252, 252, 240));
    c.frame(82, 23, 4, 8, kInk);
    c.frame(72, 20, 10, 14, kInk);
    window(c, 6, 36, 14, 10, true);
    window(c, 92, 18, 12, 10, true);
    door(c, 100, 32, 12, 18, qRgb(110, 60, 24));
    // Barrels by the wall.
    for (int x : {26, 38}) {
        c.rect(x, 38, 10, 12, qRgb(140, 80, 34));
        c.hline(x, x + 9, 41, qRgb(80, 80, 90));
        c.hline(x, x + 9, 46, qRgb(80, 80, 90));
        c.frame(x, 38, 10, 12, kInk);
    }
    c.inkOutline();
    return c;
}

Canvas bar()
{
    Canvas c(120, 50);
    flatRoof(c, 0, 0, 120, 10, qRgb(80, 60, 100));
    plainWall(c, 0, 10, 120, 40, qRgb(110, 50, 130));
    // Neon sign and a cocktail glass in neon green.
    const int w = signboard(c, 46, 13, "БАР", qRgb(40, 16, 48), qRgb(255, 90, 200), 2);
    (void)w;
    c.line(80, 16, 92, 16, qRgb(90, 255, 120));
    c.line(80, 16, 86, 24, qRgb(90, 255, 120));
    c.line(92, 16, 86, 24, qRgb(90, 255, 120));
    c.vline(86, 24, 30, qRgb(90, 255, 120));
    c.hline(83, 89, 31, qRgb(90, 255, 120));
    c.rect(84, 17, 5, 2, qRgb(255, 90, 200));
    windowGrid(c, 6, 34, 3, 1, 12, 10, 16, 0, [](int k, int) { return k % 2 == 0; });
    door(c, 62, 32, 12, 18, qRgb(40, 16, 48));
    windowGrid(c, 82, 36, 2, 1, 12, 10, 16, 0, [](int, int) { return true; });
    c.inkOutline();
    return c;
}

Canvas bathHouse()
{
    Canvas c(120, 50);
    tiledRoof(c, 0, 4, 120, 12, qRgb(96, 96, 104), 8);
    // Chimney with a puff of steam.
    c.rect(88, 0, 8, 10, qRgb(150, 70, 50));
    c.frame(88, 0, 8, 10, kInk);
    logWall(c, 0, 16, 120, 34, qRgb(190, 130, 70));
    signboard(c, 40, 18, "БАНЯ", qRgb(240, 230, 200), qRgb(40, 80, 170), 2);
    window(c, 76, 22, 10, 8, true);
    window(c, 94, 22, 10, 8, false);
    door(c, 86, 34, 12, 16, qRgb(120, 74, 36));
    // A tub and a birch broom by the door.
    c.ellipse(10, 40, 14, 9, qRgb(150, 96, 48));
    c.hline(10, 23, 43, qRgb(80, 80, 90));
    c.line(104, 48, 110, 36, qRgb(120, 80, 40));
    c.ellipse(106, 30, 9, 8, qRgb(70, 160, 60));
    c.inkOutline();
    // Steam drawn after the outline so it stays soft.
    c.ellipse(96, 1, 7, 5, kSteam);
    c.ellipse(101, 0, 8, 5, qRgb(200, 206, 216));
    return c;
}

// ---- Huts (64x64) ---------------------------------------------------------

Canvas branchHut()
{
    Canvas c(64, 64);
    c.polygon({QPoint(4, 60), QPoint(32, 4), QPoint(60, 60)}, qRgb(140, 96, 50));
    for (int k = 0; k < 9; ++k) {
        c.line(32, 4, 6 + k * 6, 60, qRgb(96, 62, 30));
        c.line(33, 4, 7 + k * 6, 60, qRgb(176, 124, 70));
    }
    c.line(26, 0, 38, 14, qRgb(96, 62, 30)); // crossed poles at the top
    c.line(38, 0, 26, 14, qRgb(96, 62, 30));
    c.polygon({QPoint(24, 60), QPoint(32, 36), QPoint(40, 60)}, qRgb(30, 22, 18));
    // Leaves tucked into the branches.
    for (int k = 0; k < 40; ++k) {
        const int x = 10 + int(noise(k, 0, 51) * 44), y = 14 + int(noise(k, 1, 51) * 44);
        if (c.at(x, y) != kClear && c.at(x, y) != qRgb(30, 22, 18))
            c.rect(x, y, 2, 2, qRgb(70, 150, 50));
    }
    c.inkOutline();
    return c;
}

Canvas strawHut()
{
    Canvas c(64, 64);
    c.rect(10, 36, 44, 26, qRgb(170, 120, 70));
    plankWall(c, 10, 36, 44, 26, qRgb(170, 120, 70));
    c.polygon({QPoint(2, 40), QPoint(32, 4), QPoint(62, 40)}, qRgb(230, 196, 90));
    for (int y = 8; y < 40; y += 4)
        for (int x = 0; x < 64; ++x)
            if (c.at(x, y) == qRgb(230, 196, 90) && (x + y) % 3 != 0)
                c.px(x, y, qRgb(180, 140, 50));
    door(c, 26, 44, 12, 18, qRgb(100, 64, 30));
    window(c, 14, 44, 8, 7, true);
    c.inkOutline();
    return c;
}

Canvas tarpHut()
{
    Canvas c(64, 64);
    // A blue tarpaulin over a ridge pole, pegged to the ground.
    c.polygon({QPoint(4, 58), QPoint(22, 10), QPoint(48, 10), QPoint(60, 58)}, qRgb(40, 110, 200));
    c.polygon({QPoint(22, 10), QPoint(34, 10), QPoint(26, 58), QPoint(4, 58)}, qRgb(80, 150, 230));
    c.line(22, 9, 48, 9, qRgb(110, 70, 34));
    c.polygon({QPoint(32, 58), QPoint(40, 30), QPoint(48, 58)}, qRgb(20, 30, 60));
    for (int y = 20; y < 56; y += 9)
        c.line(30, y, 58, y + 2, qRgb(30, 84, 160));
    c.rect(6, 44, 6, 5, qRgb(220, 200, 60)); // a patch
    c.inkOutline();
    c.rect(2, 58, 3, 4, qRgb(110, 70, 34));
    c.rect(59, 58, 3, 4, qRgb(110, 70, 34));
    return c;
}

Canvas tinShack()
{
    Canvas c(64, 64);
    plankWall(c, 6, 26, 52, 36, qRgb(150, 150, 120));
    // Corrugated tin roof, sloping, with a rust patch and a stone on it.
    c.polygon({QPoint(0, 28), QPoint(8, 8), QPoint(62, 14), QPoint(64, 30)}, qRgb(170, 176, 184));
    for (int x = 2; x < 64; x += 3)
        for (int y = 8; y < 31; ++y)
            if (c.at(x, y) == qRgb(170, 176, 184))
                c.px(x, y, qRgb(120, 126, 136));
    c.ellipse(34, 16, 12, 8, qRgb(170, 90, 40));
    c.ellipse(16, 14, 8, 6, qRgb(130, 126, 120));
    window(c, 12, 34, 12, 10, false);
    c.line(12, 34, 23, 43, kInk); // a boarded-up window
    door(c, 36, 38, 14, 24, qRgb(110, 90, 70));
    c.inkOutline();
    return c;
}

// ---- Houses (90x48) -------------------------------------------------------

void house(Canvas &c, QRgb roof, QRgb wall, bool shutters)
{
    tiledRoof(c, 0, 0, 90, 18, roof, 10);
    c.rect(66, 0, 7, 8, qRgb(150, 70, 50)); // chimney
    c.frame(66, 0, 7, 8, kInk);
    plainWall(c, 4, 18, 82, 30, wall);
    for (int x : {10, 30, 66}) {
        window(c, x, 24, 12, 12, x != 30);
        if (shutters) {
            c.rect(x - 3, 24, 3, 12, roof);
            c.rect(x + 12, 24, 3, 12, roof);
        }
    }
    door(c, 48, 28, 12, 20, qRgb(120, 70, 36));
}

Canvas houseOne()
{
    Canvas c(90, 48);
    house(c, kRoofRed, qRgb(240, 224, 180), false);
    c.inkOutline();
    return c;
}

Canvas houseTwo()
{
    Canvas c(90, 48);
    house(c, kRoofGreen, qRgb(170, 200, 230), true);
    c.inkOutline();
    return c;
}

Canvas damagedHouse(bool withLamp)
{
    Canvas c(90, 48);
    tiledRoof(c, 0, 0, 90, 18, qRgb(150, 80, 64), 10);
    // Holes in the roof with broken rafters showing.
    c.ellipse(20, 4, 16, 9, qRgb(34, 24, 22));
    c.line(21, 8, 34, 6, qRgb(110, 70, 34));
    c.ellipse(60, 9, 9, 6, qRgb(34, 24, 22));
    plainWall(c, 4, 18, 82, 30, qRgb(196, 190, 170));
    // Fallen plaster showing bricks.
    brickWall(c, 56, 36, 18, 10, qRgb(170, 80, 56));
    brickWall(c, 8, 20, 12, 6, qRgb(170, 80, 56));
    window(c, 10, 26, 12, 12, false);
    c.line(11, 27, 16, 33, qRgb(150, 170, 200)); // broken glass
    c.line(16, 33, 20, 28, qRgb(150, 170, 200));
    window(c, 66, 22, 12, 12, withLamp);
    c.rect(46, 28, 12, 20, qRgb(40, 30, 24));  // the door is gone
    c.line(47, 29, 56, 46, qRgb(110, 70, 34)); // a plank nailed across
    c.line(47, 30, 56, 47, qRgb(110, 70, 34));
    crack(c, 30, 19, 28, 61);
    crack(c, 40, 22, 16, 62);
    crack(c, 82, 20, 20, 63);
    if (withLamp) {
        // A bare bulb on a wire by the door, and its glow on the wall.
        for (int y = 19; y < 25; ++y)
            c.px(38, y, kInk);
        c.ellipse(33, 25, 11, 11, qRgb(250, 230, 150));
        c.ellipse(36, 28, 5, 5, qRgb(255, 255, 220));
    }
    c.inkOutline();
    // Bits of the corner have fallen off.
    c.rect(0, 18, 4, 4, kClear);
    c.rect(86, 40, 4, 8, kClear);
    return c;
}

// ---- Rubbish --------------------------------------------------------------

Canvas rubbishHeap(int w, int h, int salt)
{
    Canvas c(w, h);
    c.ellipse(0, 3, w, h - 2, qRgb(120, 100, 70));
    c.ellipse(w / 5, 0, w / 2, h - 4, qRgb(140, 120, 84));
    const QRgb bits[] = {qRgb(240, 240, 230), qRgb(40, 150, 60), qRgb(210, 40, 40), qRgb(70, 110, 200),
                         qRgb(230, 200, 60)};
    for (int k = 0; k < w / 2; ++k) {
        const int x = int(noise(k, 0, salt) * w), y = int(noise(k, 1, salt) * h);
        if (c.at(x, y) != kClear && c.at(x + 1, y) != kClear)
            c.rect(x, y, 2, 2, bits[k % 5]);
    }
    c.inkOutline();
    return c;
}

Canvas bins()
{
    Canvas c(48, 24);
    // A green container with a lid, and a fallen bag beside it.
    c.rect(2, 6, 34, 17, qRgb(40, 140, 70));
    for (int x = 6; x < 36; x += 6)
        c.vline(x, 8, 21, qRgb(26, 100, 50));
    c.rect(0, 2, 38, 5, qRgb(30, 100, 54));
    c.hline(0, 37, 2, qRgb(80, 180, 110));
    c.rect(4, 21, 4, 3, qRgb(50, 50, 56));
    c.rect(30, 21, 4, 3, qRgb(50, 50, 56));
    c.rect(10, 0, 6, 3, qRgb(240, 240, 230)); // paper sticking out
    c.ellipse(36, 12, 12, 12, qRgb(60, 60, 70));
    c.px(41, 12, qRgb(120, 120, 130));
    c.inkOutline();
    return c;
}

// ---- School (117x54) -------------------------------------------------------

Canvas school(double litShare)
{
    Canvas c(117, 54);
    flatRoof(c, 0, 0, 117, 8, qRgb(150, 60, 50));
    brickWall(c, 0, 8, 117, 46, qRgb(226, 140, 70));
    signboard(c, 58, 2, "ШКОЛА", qRgb(250, 250, 240), qRgb(30, 60, 170), 2);
    int index = 0;
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 8; ++k) {
            const int x = k < 4 ? 3 + k * 12 : 69 + (k - 4) * 12;
            const int y = row == 0 ? 12 : 32;
            // The top row's middle windows are short ones below the sign.
            const bool underSign = row == 0 && k >= 2 && k <= 5;
            window(c, x, underSign ? y + 12 : y, 9, underSign ? 7 : 13,
                   litByShare(index++, 71, litShare));
        }
    door(c, 51, 36, 15, 18, qRgb(60, 90, 150));
    c.vline(58, 37, 52, kInk);
    c.rect(53, 24, 11, 10, qRgb(250, 250, 250)); // clock over the door
    c.frame(53, 24, 11, 10, kInk);
    c.vline(58, 26, 29, kInk);
    c.hline(58, 61, 29, kInk);
    c.inkOutline();
    return c;
}

// ---- High-rises -----------------------------------------------------------

// The narrow panel tower (32x120), three windows to a floor.
Canvas panelTower(double litShare)
{
    Canvas c(32, 120);
    flatRoof(c, 0, 0, 32, 8, qRgb(110, 110, 120));
    c.rect(22, 1, 5, 4, qRgb(150, 150, 160)); // lift house
    plainWall(c, 0, 8, 32, 112, qRgb(176, 184, 196));
    for (int y = 19; y < 108; y += 10)
        c.hline(1, 30, y, qRgb(150, 158, 170)); // panel seams
    int index = 0;
    for (int row = 0; row < 10; ++row)
        for (int k = 0; k < 3; ++k)
            window(c, 3 + k * 10, 11 + row * 10, 7, 7, litByShare(index++, 81, litShare));
    door(c, 11, 110, 10, 10, qRgb(90, 70, 60));
    c.inkOutline();
    return c;
}

// The brick tower with balconies (32x120), two wide windows to a floor;
// `lit` decides each window by its number.
Canvas brickTower(const std::function<bool(int)> &lit)
{
    Canvas c(32, 120);
    flatRoof(c, 0, 0, 32, 8, qRgb(90, 60, 50));
    c.vline(6, 0, 4, kInk); // aerial
    c.hline(4, 8, 1, kInk);
    brickWall(c, 0, 8, 32, 112, qRgb(190, 96, 64));
    int index = 0;
    for (int row = 0; row < 11; ++row) {
        for (int k = 0; k < 2; ++k)
            window(c, 3 + k * 15, 11 + row * 9, 11, 6, lit(index++));
        c.hline(2, 14, 17 + row * 9, qRgb(200, 200, 200)); // balcony rail
    }
    door(c, 11, 110, 10, 10, qRgb(60, 60, 70));
    c.inkOutline();
    return c;
}

// The wide tower (96x120): six windows to a floor, and the ground floor given
// to a shop drawn by `shopFront` below y 82.
template <typename ShopFront>
Canvas wideTower(QRgb wall, double litShare, int salt, ShopFront shopFront)
{
    Canvas c(96, 120);
    flatRoof(c, 0, 0, 96, 10, qRgb(100, 100, 112));
    c.rect(8, 1, 14, 6, qRgb(150, 150, 160)); // water tank
    c.frame(8, 1, 14, 6, kInk);
    c.vline(80, 0, 6, kInk);
    c.hline(76, 84, 2, kInk);
    plainWall(c, 0, 10, 96, 110, wall);
    int index = 0;
    for (int row = 0; row < 7; ++row)
        for (int k = 0; k < 6; ++k)
            window(c, 4 + k * 15, 13 + row * 10, 10, 7, litByShare(index++, salt, litShare));
    c.hline(0, 95, 82, shade(wall, 0.7));
    shopFront(c);
    c.inkOutline();
    return c;
}

// A shop's ground floor: a coloured front, the name in large letters, two
// shop windows and a door.
void shopFront(Canvas &c, QRgb front, std::string_view name, QRgb board, QRgb letters, QRgb goods,
               QRgb doorColour)
{
    c.rect(0, 83, 96, 37, front);
    signboard(c, 48, 84, name, board, letters, 2);
    window(c, 4, 106, 28, 14, true);
    window(c, 64, 106, 28, 14, true);
    for (int k = 0; k < 6; ++k) {
        c.rect(7 + k * 4, 111, 2, 8, goods);
        c.rect(67 + k * 4, 111, 2, 8, goods);
    }
    door(c, 40, 106, 16, 14, doorColour);
}

Canvas colaTower()
{
    return wideTower(qRgb(210, 200, 180), 0.35, 91, [](Canvas &c) {
        shopFront(c, qRgb(200, 30, 36), "COLA", qRgb(250, 250, 250), qRgb(210, 20, 30), qRgb(90, 40, 20),
                  qRgb(240, 240, 240));
    });
}

Canvas beerTower()
{
    return wideTower(qRgb(190, 200, 170), 0.45, 92, [](Canvas &c) {
        shopFront(c, qRgb(120, 70, 30), "BEER", qRgb(250, 190, 40), qRgb(90, 40, 10), qRgb(60, 140, 50),
                  qRgb(90, 50, 20));
    });
}

Canvas plainWideTower()
{
    return wideTower(qRgb(200, 190, 210), 0.3, 93, [](Canvas &c) {
        windowGrid(c, 4, 86, 2, 2, 10, 7, 15, 12, [](int k, int r) { return k + r == 1; });
        windowGrid(c, 64, 86, 2, 2, 10, 7, 15, 12, [](int k, int r) { return k == 1 && r == 0; });
        door(c, 38, 98, 20, 22, qRgb(90, 80, 100));
        c.rect(35, 94, 26, 3, qRgb(120, 110, 130)); // porch roof
    });
}

Canvas casinoTower()
{
    return wideTower(qRgb(90, 60, 130), 0.55, 94, [](Canvas &c) {
        shopFront(c, qRgb(40, 20, 60), "CASINO", qRgb(200, 20, 60), qRgb(255, 230, 60),
                  qRgb(40, 160, 60), qRgb(210, 170, 40));
        // Chaser lights along the front, and card suits in the windows.
        for (int x = 1; x < 96; x += 4)
            c.rect(x, 104, 2, 1, x % 8 == 1 ? qRgb(255, 80, 200) : qRgb(255, 240, 120));
        for (int x : {10, 70})
            c.rect(x, 109, 4, 5, qRgb(210, 20, 30));
        for (int x : {20, 80})
            c.rect(x, 109, 4, 5, kInk);
    });
}

// ---- Supermarket, kiosk, factory --------------------------------------------

Canvas supermarket()
{
    Canvas c(80, 70);
    flatRoof(c, 0, 0, 80, 12, qRgb(140, 140, 150));
    c.rect(4, 3, 10, 6, qRgb(180, 180, 190)); // air-conditioning boxes
    c.rect(66, 3, 10, 6, qRgb(180, 180, 190));
    c.frame(4, 3, 10, 6, kInk);
    c.frame(66, 3, 10, 6, kInk);
    plainWall(c, 0, 12, 80, 58, qRgb(236, 236, 236));
    c.text(26, 3, "СУПЕР", qRgb(220, 40, 40));
    signboard(c, 40, 13, "МАРКЕТ", qRgb(220, 40, 40), qRgb(255, 255, 255), 2);
    // Striped awning.
    for (int x = 0; x < 80; ++x)
        c.vline(x, 34, 37, (x / 5) % 2 ? qRgb(250, 250, 250) : qRgb(40, 150, 60));
    window(c, 3, 40, 24, 18, true);
    window(c, 53, 40, 24, 18, true);
    door(c, 31, 42, 18, 28, qRgb(150, 200, 230));
    c.vline(40, 43, 68, kInk);
    // A shopping trolley in front.
    c.frame(6, 60, 12, 6, qRgb(170, 170, 180));
    c.line(18, 60, 21, 57, qRgb(170, 170, 180));
    c.rect(7, 67, 2, 2, kInk);
    c.rect(15, 67, 2, 2, kInk);
    c.inkOutline();
    return c;
}

Canvas warezKiosk()
{
    Canvas c(64, 64);
    flatRoof(c, 2, 0, 60, 8, qRgb(40, 40, 60));
    c.rect(0, 8, 64, 18, qRgb(20, 20, 40));
    c.text(3, 10, "Warez", qRgb(60, 255, 90), 2);
    plainWall(c, 2, 26, 60, 38, qRgb(110, 160, 200));
    // The counter window full of discs and floppies.
    c.rect(6, 30, 52, 22, qRgb(200, 220, 240));
    c.frame(6, 30, 52, 22, kInk);
    for (int k = 0; k < 4; ++k) {
        c.ellipse(9 + k * 12, 32, 10, 10, qRgb(200, 200, 220));
        c.ellipse(9 + k * 12, 32, 10, 10, k % 2 ? qRgb(180, 190, 230) : qRgb(220, 200, 240));
        c.rect(13 + k * 12, 36, 2, 2, qRgb(100, 100, 120));
    }
    for (int k = 0; k < 5; ++k) {
        const QRgb col = k % 2 ? qRgb(40, 60, 160) : qRgb(30, 30, 36);
        c.rect(9 + k * 10, 43, 8, 8, col);
        c.rect(11 + k * 10, 43, 4, 3, qRgb(190, 190, 200));
    }
    c.rect(2, 52, 60, 3, qRgb(140, 100, 60)); // counter shelf
    door(c, 48, 55, 10, 9, qRgb(70, 80, 110));
    c.inkOutline();
    return c;
}

Canvas factory()
{
    Canvas c(67, 90);
    // Chimney with red and white bands, and smoke.
    for (int y = 8; y < 50; ++y)
        c.hline(6, 15, y, (y / 6) % 2 ? qRgb(240, 240, 240) : qRgb(200, 40, 40));
    // Sawtooth roof.
    for (int k = 0; k < 3; ++k)
        c.polygon({QPoint(18 + k * 16, 44), QPoint(18 + k * 16, 30), QPoint(34 + k * 16, 44)},
                  qRgb(130, 136, 150));
    for (int k = 0; k < 3; ++k)
        c.rect(18 + k * 16, 30, 2, 14, qRgb(100, 170, 220));
    brickWall(c, 0, 44, 67, 46, qRgb(176, 90, 60));
    windowGrid(c, 4, 48, 5, 2, 9, 8, 12, 11, [](int k, int r) { return (k + r) % 3 != 0; });
    // Big gate with diagonal bracing.
    c.rect(20, 70, 26, 20, qRgb(100, 110, 120));
    c.frame(20, 70, 26, 20, kInk);
    c.line(20, 70, 45, 89, qRgb(70, 76, 86));
    c.line(45, 70, 20, 89, qRgb(70, 76, 86));
    c.rect(52, 74, 10, 4, qRgb(250, 200, 40)); // hazard plate
    c.inkOutline();
    // Smoke above everything else.
    c.ellipse(4, 0, 12, 9, qRgb(170, 170, 176));
    c.ellipse(13, 0, 10, 7, qRgb(200, 200, 206));
    c.ellipse(6, 3, 9, 6, qRgb(140, 140, 148));
    return c;
}

Canvas obstacle(int kind)
{
    switch (kind) {
    case 0: return policeStation();
    case 1: return beerHall();
    case 2: return bar();
    case 3: return bathHouse();
    case 4: return branchHut();
    case 5: return strawHut();
    case 6: return tarpHut();
    case 7: return tinShack();
    case 8: return houseOne();
    case 9: return houseTwo();
    case 10: return damagedHouse(false);
    case 11: return damagedHouse(true);
    case 12: return rubbishHeap(24, 16, 101);
    case 13: return rubbishHeap(32, 16, 102);
    case 14: return bins();
    case 15: return school(1.0);
    case 16: return school(0.65);
    case 17: return school(0.25);
    case 18: return panelTower(0.0);
    case 19: return panelTower(0.3);
    case 20: return panelTower(0.9);
    case 21: return brickTower([](int) { return false; });
    case 22: return brickTower([](int i) { return i == 5 || i == 14; });
    case 23: return brickTower([](int i) { return litByShare(i, 111, 0.6); });
    case 24: return brickTower([](int i) { return litByShare(i, 111, 0.9); });
    case 25: return colaTower();
    case 26: return beerTower();
    case 27: return plainWideTower();
    case 28: return casinoTower();
    case 29: return supermarket();
    case 30: return warezKiosk();
    default: return factory();
    }
}

} // namespace

std::vector<Picture> obstaclePictures()
{
    std::vector<Picture> out;
    for (int kind = 0; kind <= 31; ++kind)
        out.push_back({std::to_string(1000 + kind) + ".png", kind, obstacle(kind)});
    return out;
}

} // namespace artgen
