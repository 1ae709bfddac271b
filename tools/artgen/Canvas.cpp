// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/Canvas.h"

#include "tools/artgen/PixelFont.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace artgen {

// Holds the pixel drawing that the pictures are built from. Shapes, text and outlines all end in
// px(), which drops points outside the picture and forces full alpha, so shapes may run over the
// edge and colours can be compared exactly. Pure black means "not drawn", and at() also reports it
// outside the picture; stamp() and the outlines depend on that, and shade() and mix() therefore
// never return it. An outline sees only what is already on the canvas, so it has to follow the
// shapes it surrounds.
QRgb shade(QRgb colour, double factor)
{
    auto ch = [factor](int v) { return std::clamp(int(std::lround(v * factor)), 0, 255); };
    QRgb out = qRgb(ch(qRed(colour)), ch(qGreen(colour)), ch(qBlue(colour)));
    // (1, 1, 1) at factor 0.4 rounds to (0, 0, 0), which would leave a transparent hole in the
    // picture, so ink takes its place.
    return out == kClear ? kInk : out;
}

QRgb mix(QRgb a, QRgb b, double t)
{
    auto ch = [t](int x, int y) { return std::clamp(int(std::lround(x + (y - x) * t)), 0, 255); };
    QRgb out = qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
    return out == kClear ? kInk : out;
}

double noise(int x, int y, int salt)
{
    // The casts to unsigned make negative coordinates and overflowing products wrap in a defined
    // way, so the hash is the same on every platform.
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u ^
                      std::uint32_t(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Only the low 16 bits count; the largest result is 65535 / 65536, so 1 is never reached.
    return double(h & 0xFFFFu) / 65536.0;
}

Canvas::Canvas(int width, int height, QRgb fill) : image_(width, height, QImage::Format_RGB32)
{
    image_.fill(fill);
}

QRgb Canvas::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return kClear;
    return image_.pixel(x, y) | 0xFF000000u;
}

void Canvas::px(int x, int y, QRgb c)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    image_.setPixel(x, y, c | 0xFF000000u);
}

void Canvas::rect(int x, int y, int w, int h, QRgb c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            px(i, j, c);
}

void Canvas::frame(int x, int y, int w, int h, QRgb c)
{
    hline(x, x + w - 1, y, c);
    hline(x, x + w - 1, y + h - 1, c);
    vline(x, y, y + h - 1, c);
    vline(x + w - 1, y, y + h - 1, c);
}

void Canvas::hline(int x0, int x1, int y, QRgb c)
{
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
        px(x, y, c);
}

void Canvas::vline(int x, int y0, int y1, QRgb c)
{
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        px(x, y, c);
}

void Canvas::line(int x0, int y0, int x1, int y1, QRgb c)
{
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Bresenham's line with dy kept negative; err tells which axis is due for a step, and both may
    // step at once. From (0, 0) to (4, 2) err starts at 4 - 2 = 2 and the pixels are (0, 0), (1,
    // 1), (2, 1), (3, 2) and (4, 2).
    int err = dx + dy;
    for (;;) {
        px(x0, y0, c);
        // Tested after drawing, so both end points are set and a line of length zero is one pixel.
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

namespace {
bool insideEllipse(int px, int py, int x, int y, int w, int h)
{
    const double rx = w / 2.0, ry = h / 2.0;
    // Pixels are tested at their centres, and the offset is scaled so that the ellipse becomes a
    // unit circle. This keeps the shape symmetric in its box for even and odd sizes.
    const double dx = (px + 0.5 - (x + rx)) / rx, dy = (py + 0.5 - (y + ry)) / ry;
    return dx * dx + dy * dy <= 1.0;
}
} // namespace

void Canvas::ellipse(int x, int y, int w, int h, QRgb c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (insideEllipse(i, j, x, y, w, h))
                px(i, j, c);
}

void Canvas::ellipseRing(int x, int y, int w, int h, int thickness, QRgb c)
{
    // Keeps what lies in the outer ellipse but not in one inset by the thickness on all sides; the
    // middle keeps its old pixels.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (insideEllipse(i, j, x, y, w, h) &&
                !insideEllipse(i, j, x + thickness, y + thickness, w - 2 * thickness, h - 2 * thickness))
                px(i, j, c);
}

void Canvas::polygon(std::initializer_list<QPoint> points, QRgb c)
{
    std::vector<QPoint> p(points);
    // Even-odd fill sampled at pixel centres.
    for (int y = 0; y < height(); ++y) {
        // Corners have whole coordinates, so a line at y + 0.5 never passes through one. Each edge
        // is thus clearly crossed or not, horizontal edges are skipped without a division by zero,
        // and the crossings come in pairs.
        const double sy = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < p.size(); ++i) {
            // The modulo joins the last point to the first, so callers need not repeat the first
            // point.
            const QPoint a = p[i], b = p[(i + 1) % p.size()];
            if ((a.y() <= sy) != (b.y() <= sy))
                xs.push_back(a.x() + (sy - a.y()) * (b.x() - a.x()) / double(b.y() - a.y()));
        }
        std::sort(xs.begin(), xs.end());
        // After sorting, the spans between crossings 0 and 1, 2 and 3 and so on are inside; the
        // gaps between them stay untouched.
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = 0; x < width(); ++x)
                if (x + 0.5 >= xs[k] && x + 0.5 <= xs[k + 1])
                    px(x, y, c);
    }
}

void Canvas::fillWhere(const std::function<bool(int, int)> &inside,
                       const std::function<QRgb(int, int)> &colour)
{
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (inside(x, y))
                px(x, y, colour(x, y));
}

void Canvas::recolour(QRgb from, QRgb to)
{
    // The alpha of the searched colour is ignored. Recolouring to kClear erases the pixels.
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (at(x, y) == (from | 0xFF000000u))
                px(x, y, to);
}

void Canvas::inkOutline(bool edgesOutside, QRgb ink)
{
    const Canvas before = *this;
    auto clear = [&](int x, int y) {
        // With edgesOutside false, a shape that reaches the border gets no line there, as if it
        // went on beyond the picture.
        if (x < 0 || y < 0 || x >= width() || y >= height())
            return edgesOutside;
        return before.at(x, y) == kClear;
    };
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (!clear(x, y) &&
                (clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1)))
                px(x, y, ink);
}

void Canvas::outerOutline(QRgb ink)
{
    // The test has to read a copy: fresh ink would count as drawn on the canvas itself, and the
    // outline would spread on to the right and downwards.
    const Canvas before = *this;
    auto drawn = [&](int x, int y) { return before.at(x, y) != kClear; };
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (!drawn(x, y) &&
                (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1)))
                px(x, y, ink);
}

void Canvas::stamp(const Canvas &other, int x, int y)
{
    for (int j = 0; j < other.height(); ++j)
        for (int i = 0; i < other.width(); ++i)
            if (other.at(i, j) != kClear)
                px(x + i, y + j, other.at(i, j));
}

int Canvas::text(int x, int y, std::string_view utf8, QRgb c, int scale, bool small)
{
    int cx = x;
    for (char32_t cp : decodeUtf8(utf8)) {
        const Glyph g = glyphFor(cp, small);
        if (g.rows)
            for (int row = 0; row < g.height; ++row)
                for (int col = 0; col < g.width; ++col)
                    if (g.rows[row][col] == '#')
                        rect(cx + col * scale, y + row * scale, scale, scale, c);
        // Runs for glyphs without rows too, so they still leave a gap of their width. The extra
        // column is the space between letters.
        cx += (g.width + 1) * scale;
    }
    // Takes off the space after the last letter: two glyphs of width 5 at scale 1 advance by 12
    // and give 11.
    return cx - x - scale;
}

} // namespace artgen
