// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A 32-bit software raster with the drawing semantics the game relies on.
// Colours are 0x00BBGGRR values at this interface. Pixels are stored as
// 0xFFRRGGBB, Qt's RGB32, so the window paints its surface with a plain copy;
// the stored word only moves the colour's bytes, so the raster operations
// still work bit by bit on each channel.

#include "platform/Geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace equilo {

using Colour = std::uint32_t; // 0x00BBGGRR

constexpr Colour rgb(int r, int g, int b)
{
    return (Colour(b & 0xFF) << 16) | (Colour(g & 0xFF) << 8) | Colour(r & 0xFF);
}

// A stored pixel: 0xFFRRGGBB (alpha always set).
using Pixel = std::uint32_t;

constexpr Pixel kPixelAlpha = 0xFF000000u;

constexpr Pixel toPixel(Colour c)
{
    return kPixelAlpha | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

constexpr Colour toColour(Pixel p) { return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu); }

constexpr Pixel kBlackPixel = toPixel(0);

// What a read outside the raster returns: any non-zero value would do; all
// bits set can never be a stored colour, whose top byte is always 0.
constexpr Colour kInvalidColour = 0xFFFFFFFFu;

enum class RasterOp {
    Copy, // destination = source
    And,  // destination = destination AND source
    Or,   // destination = destination OR source
};

enum class PenMode {
    Copy, // ordinary drawing
    Xor,  // pen colour XORed into the destination; drawing twice restores
};

// A font request: the face is one of the names the game uses (Impact, Arial,
// Courier, Tahoma, Garamond, MS Sans Serif); it is mapped to an installed face.
struct FontSpec {
    std::string face;
    int height = 16;      // character cell height in pixels (negative: em height)
    int averageWidth = 0; // 0: the face's natural width for the height
    int weight = 400;     // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
};

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Colour fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isNull() const { return width_ <= 0 || height_ <= 0; }

    // Raw access to stored pixels (see Pixel) for fast loops and for the
    // platform's image conversions.
    Pixel *row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const Pixel *row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const std::vector<Pixel> &pixels() const { return pixels_; }

    // Fill [left, right) x [top, bottom): right and bottom edges excluded.
    void fillRect(int left, int top, int right, int bottom, Colour colour);

    // Same-size copy of a w x h rectangle from src at (sx, sy) to (dx, dy),
    // clipped at the edges of both surfaces (a part of the rectangle outside
    // either surface leaves the destination unchanged there).
    void blit(int dx, int dy, int w, int h, const Surface &src, int sx, int sy,
              RasterOp op = RasterOp::Copy);

    // Stretched copy, nearest neighbour both when enlarging and shrinking:
    // destination offset i takes source offset i * sw / dw (likewise down).
    // Clipped like blit; negative or zero sizes draw nothing.
    void stretchBlit(int dx, int dy, int dw, int dh, const Surface &src, int sx, int sy, int sw, int sh,
                     RasterOp op = RasterOp::Copy);

    // One-pass transparent copy: pure black source pixels leave the destination
    // unchanged, every other source pixel replaces it. Equal to the AND of a
    // black-is-white mask followed by the OR of the source, stretched likewise.
    void maskedBlit(int dx, int dy, int dw, int dh, const Surface &src, int sx, int sy, int sw, int sh);

    // A read gives 0 only for pure black, kInvalidColour outside the raster.
    Colour pixel(int x, int y) const;
    void setPixel(int x, int y, Colour colour);

    // A 1-pixel line from (x0, y0) up to, not including, (x1, y1).
    void line(int x0, int y0, int x1, int y1, Colour colour, PenMode mode = PenMode::Copy);
    // Joins the points in order; each segment stops before its end point.
    void polyline(const std::vector<Point> &points, Colour colour, PenMode mode = PenMode::Copy);

    // Filled shapes within [left, right) x [top, bottom) with a black 1-pixel
    // outline; nothing is drawn outside that box.
    void rectangle(int left, int top, int right, int bottom, Colour brush);
    void ellipse(int left, int top, int right, int bottom, Colour brush);

    // Opaque text (UTF-8) with its top-left corner at (x, y): the text cell
    // (the text's advance wide, the font's cell height high) is filled with
    // the background colour first. Fonts are mapped and cached by Fonts.h; a
    // process without a Qt application gets an offscreen one on first use.
    void textOut(int x, int y, std::string_view utf8, const FontSpec &font, Colour textColour,
                 Colour backgroundColour);

    bool operator==(const Surface &other) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

} // namespace equilo
