// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <tuple>

using namespace equilo;

namespace {

// A deterministic picture with pure black, near-black and ordinary pixels.
Surface patterned(int w, int h, std::uint32_t seed)
{
    Surface s(w, h);
    // The seed alone decides the sequence, so the same size and seed give the same picture and
    // tests can compare against a second copy.
    std::uint32_t state = seed;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            // The lowest bits of such a generator repeat after short periods, so they are dropped;
            // the 24 bits left fill one Colour. The test for 5 comes first: 35 divides by both 5
            // and 7 and turns transparent, while 14 turns near black.
            const std::uint32_t r = state >> 8;
            Colour c = r & 0xFFFFFFu;
            if (r % 5 == 0)
                c = 0; // transparent
            else if (r % 7 == 0)
                c = rgb(1, 0, 0); // near black stays opaque
            s.setPixel(x, y, c);
        }
    return s;
}

// The mask and AND/OR pair the drawing code used to make, pixel by pixel.
void maskedCopyTheSlowWay(Surface &target, int x, int y, int dw, int dh, const Surface &sprite)
{
    // The mask is white where the sprite is black and black elsewhere. ANDed onto the target it
    // keeps the pixels under transparent parts and clears the rest to 0.
    Surface mask(sprite.width(), sprite.height());
    for (int i = 0; i < sprite.height(); ++i)
        for (int j = 0; j < sprite.width(); ++j)
            mask.setPixel(j, i, sprite.pixel(j, i) == 0 ? rgb(255, 255, 255) : rgb(0, 0, 0));
    // AND has to come before OR. Over a target of 0xFA0F00, a sprite pixel 0x0F0F0F first clears
    // it to 0 and then sets 0x0F0F0F; in the other order the mask would wipe out the sprite.
    target.stretchBlit(x, y, dw, dh, mask, 0, 0, sprite.width(), sprite.height(), RasterOp::And);
    target.stretchBlit(x, y, dw, dh, sprite, 0, 0, sprite.width(), sprite.height(), RasterOp::Or);
}

// As a rectangle, right and bottom lie one past the last pixel. The line tests use the same four
// numbers as a start point and an end point, where right may be less than left.
struct Box {
    int left, top, right, bottom;
};

// The bounding box of pixels that differ from `background`; empty when none.
Box changedBox(const Surface &s, Colour background)
{
    // Starts inside out, so the first differing pixel sets all four sides: (3, 4) alone gives {3,
    // 4, 4, 5}. With no difference a 10 x 10 surface gives {10, 10, 0, 0}.
    Box b{s.width(), s.height(), 0, 0};
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != background)
                b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1),
                     std::max(b.bottom, y + 1)};
    return b;
}

} // namespace

TEST(SurfaceFill, ExcludesRightAndBottomEdgesAndClips)
{
    const Colour c = rgb(1, 2, 3);
    struct Case {
        Box rect;
        Box expected; // what is filled on a 10 x 10 surface
    };
    // The first case fills columns 2 to 4 and rows 3 to 5, nine pixels. In the last one, right
    // minus left does not fit in 32 bits, so the sides have to be clipped before a width is worked
    // out.
    const Case cases[] = {
        {{2, 3, 5, 6}, {2, 3, 5, 6}},
        {{-5, -5, 3, 3}, {0, 0, 3, 3}},
        {{7, 8, 40, 40}, {7, 8, 10, 10}},
        {{0, 0, 10, 10}, {0, 0, 10, 10}},
        {{INT32_MIN, 4, INT32_MAX, 5}, {0, 4, 10, 5}},
    };
    for (const Case &k : cases) {
        Surface s(10, 10, 0);
        s.fillRect(k.rect.left, k.rect.top, k.rect.right, k.rect.bottom, c);
        const Box got = changedBox(s, 0);
        // Box has no comparison of its own, so its members are compared through tie.
        EXPECT_EQ(std::tie(got.left, got.top, got.right, got.bottom),
                  std::tie(k.expected.left, k.expected.top, k.expected.right, k.expected.bottom))
            << "fill " << k.rect.left << "," << k.rect.top << "," << k.rect.right << ","
            << k.rect.bottom;
    }
    // No width, no height, sides in reverse order, and a box wholly to the right of the surface:
    // none may touch a pixel.
    for (Box empty : {Box{5, 5, 5, 9}, Box{5, 5, 9, 5}, Box{6, 6, 2, 2}, Box{12, 0, 20, 5}}) {
        Surface s(10, 10, 0);
        s.fillRect(empty.left, empty.top, empty.right, empty.bottom, c);
        EXPECT_EQ(s, Surface(10, 10, 0));
    }
}

TEST(SurfacePixel, ReadsBlackAsZeroOnlyAndOutsideAsNonZero)
{
    Surface s(4, 3, 0);
    // The smallest red and the smallest blue must not read as black, since 0 alone stands for
    // transparent.
    s.setPixel(1, 1, rgb(1, 0, 0));
    s.setPixel(2, 1, rgb(0, 0, 1));
    s.setPixel(3, 2, 0xFF123456u); // bits above the colour are not kept
    EXPECT_EQ(s.pixel(0, 0), 0u);
    EXPECT_EQ(s.pixel(1, 1), 0x000001u);
    EXPECT_EQ(s.pixel(2, 1), 0x010000u);
    EXPECT_EQ(s.pixel(3, 2), 0x123456u);
    // Pixels outside read as something other than 0, so they cannot be taken for black. The first
    // pair is spelt out to fix the list's element type for the others.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT32_MIN, INT32_MAX}})
        EXPECT_NE(s.pixel(x, y), 0u) << x << "," << y;
    s.setPixel(-1, 0, rgb(9, 9, 9)); // ignored, no crash
    s.setPixel(4, 2, rgb(9, 9, 9));
    // The pixels set above lie in columns 1, 2 and 3; an outside write that came out in column 0
    // would make left 0.
    EXPECT_EQ(changedBox(s, 0).left, 1);
}

TEST(SurfaceBlit, RasterOperationsWorkBitByBit)
{
    Surface src(1, 1, 0x0F0F0Fu);
    // Worked out on the target 0xFA0F00: AND with 0x0F0F0F leaves 0x0A0F00, and OR gives 0xFF0F0F.
    for (auto [op, expected] :
         {std::pair{RasterOp::Copy, 0x0F0F0Fu}, {RasterOp::And, 0x0A0F00u}, {RasterOp::Or, 0xFF0F0Fu}}) {
        Surface dst(1, 1, 0xFA0F00u);
        dst.blit(0, 0, 1, 1, src, 0, 0, op);
        EXPECT_EQ(dst.pixel(0, 0), expected);
        // The same pixel stretched to 2 x 2 must give the same result, read at the far corner.
        Surface stretched(2, 2, 0xFA0F00u);
        stretched.stretchBlit(0, 0, 2, 2, src, 0, 0, 1, 1, op);
        EXPECT_EQ(stretched.pixel(1, 1), expected);
    }
}

TEST(SurfaceBlit, ClipsAtBothSurfacesIncludingNegativeDestinations)
{
    const Surface src = patterned(8, 6, 7);
    const Colour blank = rgb(5, 5, 5);
    struct Case {
        int dx, dy, w, h, sx, sy;
    };
    // In order: cut at the top left, cut at the bottom right, a source starting before its own
    // edge, and a size larger than both surfaces. The last two draw nothing: one ends left of the
    // target, the other starts past the source's last column.
    const Case cases[] = {
        {-2, -3, 8, 6, 0, 0}, {5, 4, 8, 6, 0, 0},   {0, 0, 8, 6, -3, -1},
        {1, 1, 20, 20, 2, 2}, {-10, 0, 8, 6, 0, 0}, {0, 0, 8, 6, 8, 0},
    };
    for (const Case &k : cases) {
        Surface dst(7, 7, blank);
        dst.blit(k.dx, k.dy, k.w, k.h, src, k.sx, k.sy);
        for (int y = 0; y < dst.height(); ++y)
            for (int x = 0; x < dst.width(); ++x) {
                // Each target pixel is traced back to its source without using the blit's own
                // clipping. In the first case (0, 0) has offset (2, 3) and so shows source pixel
                // (2, 3). In the third, source (0, 0) lands on (3, 1), and row 0 and columns 0 to
                // 2 stay blank.
                const int u = x - k.dx, v = y - k.dy; // offset inside the rectangle
                const bool inRect = u >= 0 && v >= 0 && u < k.w && v < k.h;
                const int srcX = k.sx + u, srcY = k.sy + v;
                const bool inSource = srcX >= 0 && srcY >= 0 && srcX < src.width() &&
                                      srcY < src.height();
                const Colour expected = inRect && inSource ? src.pixel(srcX, srcY) : blank;
                ASSERT_EQ(dst.pixel(x, y), expected) << "at " << x << "," << y << " for blit to " << k.dx
                                                     << "," << k.dy << " from " << k.sx << "," << k.sy;
            }
    }
}

TEST(SurfaceStretch, ZoomSizesComeFromIntegerDivisionAndPickNearestPixels)
{
    const Surface sprite = patterned(32, 32, 3);
    for (int zoom = 1; zoom <= 4; ++zoom) {
        // The multiplication has to come first: 64 / 3 is 21, whereas 2 / 3 taken alone would be
        // 0.
        const int dw = 32 * 2 / zoom, dh = 32 * 2 / zoom; // 64, 32, 21, 16
        const Colour blank = 0x00FFFFFEu;                 // not in the sprite's opaque set by chance
        Surface dst(80, 80, blank);
        dst.stretchBlit(5, 6, dw, dh, sprite, 0, 0, 32, 32);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x) {
                const bool inside = x >= 5 && y >= 6 && x < 5 + dw && y < 6 + dh;
                // Division rounds down, so at 64 pixels each source pixel shows twice. At 21
                // pixels the last offset, 20, takes source column 20 * 32 / 21 = 30, and column 31
                // does not appear.
                const Colour expected = inside ? sprite.pixel((x - 5) * 32 / dw, (y - 6) * 32 / dh)
                                               : blank;
                ASSERT_EQ(dst.pixel(x, y), expected) << "zoom 2/" << zoom << " at " << x << "," << y;
            }
    }
}

TEST(SurfaceStretch, ClippedDestinationKeepsTheSourceMapping)
{
    const Surface sprite = patterned(10, 10, 11);
    // Both surfaces start black, which is what the pixel past the copy's edge is checked against
    // below.
    Surface whole(30, 30), clipped(30, 30);
    whole.stretchBlit(0, 0, 25, 25, sprite, 0, 0, 10, 10);
    // Clipping must not change the scale: column 0 here is column 4 of the whole picture and still
    // shows source column 4 * 10 / 25 = 1. Of the 25 x 25 pixels, 21 columns and 18 rows remain
    // visible, which sets the loop limits.
    clipped.stretchBlit(-4, -7, 25, 25, sprite, 0, 0, 10, 10);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(clipped.pixel(x, y), whole.pixel(x + 4, y + 7)) << x << "," << y;
    EXPECT_EQ(clipped.pixel(21, 0), 0u);
    // A source rectangle hanging out of the source draws only where it has pixels.
    Surface partial(30, 30, rgb(1, 1, 1));
    // Half of the source rectangle lies beyond the 10 x 10 sprite. Target column 9 maps to source
    // 5 + 9 * 10 / 20 = 9, the last one; column 10 maps to 10, which does not exist, so the target
    // stays as it was.
    partial.stretchBlit(0, 0, 20, 20, sprite, 5, 5, 10, 10);
    EXPECT_EQ(partial.pixel(9, 9), sprite.pixel(9, 9));
    EXPECT_EQ(partial.pixel(10, 0), rgb(1, 1, 1));
    EXPECT_EQ(partial.pixel(0, 10), rgb(1, 1, 1));
}

// The masked copy must leave every pixel as the AND-mask-then-OR-sprite pair would.
class MaskedCopy : public ::testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(MaskedCopy, EqualsAndMaskThenOrSprite)
{
    const auto [zoom, x, y] = GetParam();
    for (auto [w, h] : {std::pair{32, 32}, {120, 50}, {7, 3}}) {
        // The seed depends on the size, so each sprite has its own pattern; 32 x 32 gives seed
        // 1024.
        const Surface sprite = patterned(w, h, std::uint32_t(w * 31 + h));
        const Surface background = patterned(160, 120, 99);
        Surface fast = background, slow = background;
        // Sizes round down as in the zoom test: the 7 x 3 sprite at zoom 4 shrinks to 3 x 1.
        const int dw = w * 2 / zoom, dh = h * 2 / zoom;
        fast.maskedBlit(x, y, dw, dh, sprite, 0, 0, w, h);
        maskedCopyTheSlowWay(slow, x, y, dw, dh, sprite);
        ASSERT_EQ(fast, slow) << w << "x" << h << " at zoom 2/" << zoom;
        // Off the edges a copy may rightly draw nothing. At (10, 10) every size starts on the
        // surface, so a change is demanded; otherwise two copies that both did nothing would pass
        // as equal.
        if (x == 10 && y == 10) {
            ASSERT_NE(fast, background);
        }
    }
}

// Four zooms, three columns and three rows make 36 runs. The negative positions start before the
// 160 x 120 surface, while 150 and 110 leave ten pixels before its far edges, so larger copies are
// cut there.
INSTANTIATE_TEST_SUITE_P(Zooms, MaskedCopy,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4),
                                            ::testing::Values(-40, 10, 150),
                                            ::testing::Values(-20, 10, 110)));

TEST(SurfaceLine, StopsBeforeTheEndPoint)
{
    const Colour pen = rgb(200, 0, 0);
    // Each line appears in both directions, because leaving out the end point makes the two
    // differ: (1, 1) to (9, 1) draws column 1 but not 9, and the reverse draws 9 but not 1.
    const Box lines[] = {{1, 1, 9, 1}, {9, 1, 1, 1}, {2, 0, 2, 9}, {2, 9, 2, 0}, {0, 0, 9, 9},
                         {9, 9, 0, 0}, {1, 2, 8, 5}, {8, 5, 1, 2}, {3, 0, 5, 9}, {5, 9, 3, 0}};
    for (const Box &l : lines) {
        Surface s(10, 10, 0);
        s.line(l.left, l.top, l.right, l.bottom, pen);
        EXPECT_EQ(s.pixel(l.left, l.top), pen);
        EXPECT_EQ(s.pixel(l.right, l.bottom), 0u) << "end point drawn";
        int count = 0;
        for (Pixel c : s.pixels())
            count += toColour(c) == pen;
        // One pixel is drawn for each step along the longer axis, without the end point. From (1,
        // 2) to (8, 5) the distances are 7 and 3, so 7 pixels.
        EXPECT_EQ(count, std::max(std::abs(l.right - l.left), std::abs(l.bottom - l.top)));
    }
    Surface s(10, 10, 0);
    s.line(4, 4, 4, 4, pen);
    EXPECT_EQ(s, Surface(10, 10, 0)) << "a line to its own start draws nothing";
    // End points far away are clipped, not walked.
    s.line(INT32_MIN, 5, INT32_MAX, 5, pen);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(s.pixel(x, 5), pen);
    // Slope one passes exactly through (7, 7), so clipping must not shift the line. The span of
    // 2000000000 fits in 32 bits, but twice that does not.
    s.line(-1000000000, -1000000000, 1000000000, 1000000000, pen);
    EXPECT_EQ(s.pixel(7, 7), pen);
}

TEST(SurfaceLine, FromBeyondTheRightOrBottomEdgeDrawsOnlyInside)
{
    // Lines drawn leftward or upward from outside the surface: the first
    // pixel drawn is the one on the edge, never one past the row (which
    // would be the next row's first pixel) or past the last row.
    const Colour pen = rgb(0, 200, 0);
    struct Case {
        const char *name;
        Box line;
        // The whole surface is compared with these pixels, so one drawn anywhere else fails the
        // case too.
        std::vector<std::pair<int, int>> drawn; // every pixel, in any order
    };
    // In the first case the line runs over columns 17 down to 7, since the end at 6 is left out;
    // only 9, 8 and 7 are on the surface. The fourth would draw rows 10 and 9, and just row 9 is
    // inside.
    const Case cases[] = {
        {"leftward on row 3 from x = 17", {17, 3, 6, 3}, {{9, 3}, {8, 3}, {7, 3}}},
        {"leftward on the last row from x = 10", {10, 9, 7, 9}, {{9, 9}, {8, 9}}},
        {"upward in column 4 from y = 15", {4, 15, 4, 6}, {{4, 9}, {4, 8}, {4, 7}}},
        {"upward in the last column from y = 10", {9, 10, 9, 8}, {{9, 9}}},
        {"up and left from (12, 12)", {12, 12, 6, 6}, {{9, 9}, {8, 8}, {7, 7}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(10, 10, 0);
        s.line(c.line.left, c.line.top, c.line.right, c.line.bottom, pen);
        Surface expected(10, 10, 0);
        for (const auto &[x, y] : c.drawn)
            expected.setPixel(x, y, pen);
        EXPECT_EQ(s, expected);
    }
}

TEST(SurfacePolyline, XorTwiceRestoresAndDrawsEachCornerOnce)
{
    const Surface background = patterned(40, 30, 5);
    // A closed outline repeats its first point at the end.
    const std::vector<std::vector<Point>> outlines = {
        {{3, 4}, {20, 4}, {20, 15}, {3, 15}, {3, 4}},
        {{-5, -5}, {50, 2}, {30, 40}, {-5, -5}}, // partly outside
        {{10, 10}, {10, 10}, {12, 10}},          // degenerate segment
        {{5, 5}, {25, 20}, {5, 20}, {25, 5}},    // crossing itself
    };
    for (const auto &points : outlines) {
        Surface s = background;
        s.polyline(points, rgb(150, 50, 255), PenMode::Xor);
        EXPECT_NE(s, background);
        // XOR undoes itself, so the second pass restores the background even where an outline
        // crosses itself: whatever the first pass did to a pixel is done again.
        s.polyline(points, rgb(150, 50, 255), PenMode::Xor);
        EXPECT_EQ(s, background);
    }
    // On black, a closed outline XORed once shows every edge pixel exactly once.
    Surface s(40, 30, 0);
    s.polyline(outlines[0], rgb(150, 50, 255), PenMode::Xor);
    int count = 0;
    for (Pixel p : s.pixels()) {
        // XOR with black yields the pen colour itself, so a pixel here is either untouched or
        // exactly the pen.
        const Colour c = toColour(p);
        EXPECT_TRUE(c == 0 || c == rgb(150, 50, 255));
        count += c != 0;
    }
    // The sides are 20 - 3 = 17 and 15 - 4 = 11 long, 56 pixels in all. Each segment gives its
    // start and leaves its end to the next one; corners drawn twice would cancel out under XOR and
    // be missing from the count.
    EXPECT_EQ(count, 2 * (17 + 11));
    // Without a pen mode the pen replaces what is there; over this grey, XOR would have produced
    // another colour.
    Surface copied(40, 30, rgb(9, 9, 9));
    copied.polyline(outlines[0], rgb(150, 50, 255));
    EXPECT_EQ(copied.pixel(3, 4), rgb(150, 50, 255));
    EXPECT_EQ(copied.pixel(20, 15), rgb(150, 50, 255));
}

TEST(SurfaceShapes, RectangleAndEllipseStayInTheirBoxWithABlackOutline)
{
    const Colour brush = rgb(30, 200, 60), blank = rgb(7, 7, 7);
    // Includes a single pixel, a 2 x 2 box that is all outline, and a box running past the right
    // edge at column 30.
    const Box boxes[] = {{2, 3, 12, 9}, {5, 5, 6, 6}, {0, 0, 2, 2}, {4, 2, 25, 19}, {1, 1, 40, 4}};
    for (const Box &b : boxes) {
        Surface rect(30, 24, blank), oval(30, 24, blank);
        rect.rectangle(b.left, b.top, b.right, b.bottom, brush);
        oval.ellipse(b.left, b.top, b.right, b.bottom, brush);
        for (const Surface *s : {&rect, &oval}) {
            const Box got = changedBox(*s, blank);
            // The shape has to touch all four sides of its box, as far as they lie on the 30 x 24
            // surface.
            const Box want{b.left, b.top, std::min(b.right, 30), std::min(b.bottom, 24)};
            EXPECT_EQ(std::tie(got.left, got.top, got.right, got.bottom),
                      std::tie(want.left, want.top, want.right, want.bottom));
            // Every brush pixel is walled in: its four neighbours are drawn.
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 30; ++x) {
                    const Colour c = s->pixel(x, y);
                    // Nothing but the background, the brush and the black outline may occur, so no
                    // blended edge colours.
                    ASSERT_TRUE(c == blank || c == brush || c == 0);
                    if (c != brush)
                        continue;
                    // In the box cut at column 30, a brush pixel at x = 29 has its right neighbour
                    // outside. Reading there is allowed, and the value returned must differ from
                    // the background as well.
                    for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                        ASSERT_NE(s->pixel(nx, ny), blank) << x << "," << y;
                    }
                }
        }
        EXPECT_EQ(rect.pixel(b.left, b.top), 0u);
        // For the box reaching to 40 this corner is outside the surface and reads as non-zero, so
        // black is expected only when right is at most 30.
        EXPECT_EQ(rect.pixel(b.right - 1, b.bottom - 1) == 0u, b.right <= 30);
    }
    Surface oval(30, 24, blank);
    // The box covers columns 4 to 24 and rows 2 to 18, so the centre is (14, 10) and the outline
    // must reach the middle of each side.
    oval.ellipse(4, 2, 25, 19, brush);
    EXPECT_EQ(oval.pixel(14, 10), brush);
    EXPECT_EQ(oval.pixel(4, 2), blank) << "corners of the box stay untouched";
    EXPECT_EQ(oval.pixel(4, 10), 0u);
    EXPECT_EQ(oval.pixel(24, 10), 0u);
    EXPECT_EQ(oval.pixel(14, 2), 0u);
    EXPECT_EQ(oval.pixel(14, 18), 0u);
    // Shapes far outside or of no size are harmless.
    Surface s(10, 10, blank);
    // Width and height overflow 32 bits here. The centre falls close to the origin, so (5, 5) lies
    // deep inside and takes the brush, not the outline.
    s.ellipse(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, brush);
    EXPECT_EQ(s.pixel(5, 5), brush);
    // A box without width, then one with its sides reversed: both calls simply have to return.
    s.ellipse(3, 3, 3, 8, brush);
    s.rectangle(8, 8, 2, 2, brush);
}
