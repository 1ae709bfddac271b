// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small pixel-art raster over a QImage (RGB32). Every primitive sets whole
// pixels with no anti-aliasing, so the output is exact and repeatable.
// Pure black (0) is the transparent colour of the game's pictures.

#include <QImage>
#include <QRgb>

#include <functional>
#include <string_view>

namespace artgen {

constexpr QRgb kClear = qRgb(0, 0, 0);
constexpr QRgb kInk = qRgb(12, 12, 16); // the near-black of outlines: drawn, not transparent

// Scales a colour's channels by factor (shading), keeping it away from pure black.
QRgb shade(QRgb colour, double factor);
// Mixes two colours: t = 0 gives a, t = 1 gives b.
QRgb mix(QRgb a, QRgb b, double t);

// A deterministic hash of a position and a salt, in [0, 1): texture noise that
// is the same on every run and, taken modulo a period, tiles seamlessly.
double noise(int x, int y, int salt);

class Canvas {
public:
    Canvas(int width, int height, QRgb fill = kClear);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const QImage &image() const { return image_; }
    QImage &image() { return image_; }

    // The colour at a pixel, opaque (alpha 0xFF); kClear outside the picture.
    QRgb at(int x, int y) const;
    void px(int x, int y, QRgb c);
    void rect(int x, int y, int w, int h, QRgb c);
    void frame(int x, int y, int w, int h, QRgb c);
    void hline(int x0, int x1, int y, QRgb c);
    void vline(int x, int y0, int y1, QRgb c);
    void line(int x0, int y0, int x1, int y1, QRgb c);
    // Filled ellipse inside the box (x, y, w, h).
    void ellipse(int x, int y, int w, int h, QRgb c);
    // Ellipse ring of the given thickness inside the box.
    void ellipseRing(int x, int y, int w, int h, int thickness, QRgb c);
    void polygon(std::initializer_list<QPoint> points, QRgb c);
    // Fills every pixel for which inside(x, y) holds with colour(x, y).
    void fillWhere(const std::function<bool(int, int)> &inside,
                   const std::function<QRgb(int, int)> &colour);
    // Replaces pixels of exactly colour `from` by `to`.
    void recolour(QRgb from, QRgb to);

    // Turns the boundary pixels of the drawn (non-black) region into ink: a
    // drawn pixel with a transparent 4-neighbour gets the outline. When
    // edgesOutside is set, the picture's border counts as transparent too.
    void inkOutline(bool edgesOutside = true, QRgb ink = kInk);
    // Draws ink on transparent pixels that touch the drawn region (grows it).
    void outerOutline(QRgb ink = kInk);

    // Copies another canvas onto this one; its black pixels are skipped.
    void stamp(const Canvas &other, int x, int y);

    // Text in the built-in pixel font; returns the width drawn. `scale`
    // doubles or triples every font pixel.
    int text(int x, int y, std::string_view utf8, QRgb c, int scale = 1, bool small = false);

private:
    QImage image_;
};

} // namespace artgen
