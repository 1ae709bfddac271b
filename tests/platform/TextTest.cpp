// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Fonts.h"
#include "platform/Surface.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace equilo;

namespace {

// Checks which font a requested face, size and weight turns into, and how text drawn with it lands
// on a Surface. The font tests build fonts with makeFont and textFont and measure them through
// Qt's own metrics, so they depend on the named families being installed. The SurfaceText tests
// paint with textOut and read pixels back, telling ink, cell and surroundings apart by colour.
// Tests that measure fonts assert ensureTextRendering() before anything else, since a failed
// ASSERT leaves the test at once.
struct FaceCase {
    const char *face;
    const char *family; // the Debian face set up for it
};

// Two faces share PT Sans, so the mapping cannot be turned round to find the face from the family.
const FaceCase kFaces[] = {
    {"Impact", "PT Sans Narrow"}, {"Arial", "Liberation Sans"}, {"Courier", "Liberation Mono"},
    {"Tahoma", "PT Sans"},        {"Garamond", "PT Serif"},     {"MS Sans Serif", "PT Sans"},
};

} // namespace

TEST(Fonts, GameFacesMapToInstalledFacesWithCyrillic)
{
    ASSERT_TRUE(ensureTextRendering());
    for (const FaceCase &k : kFaces) {
        EXPECT_EQ(substituteFace(k.face).toStdString(), k.family) << k.face;
        // Height 20, average width 0 and weight 400, in FontSpec's order.
        const QFont font = makeFont({k.face, 20, 0, 400});
        // Qt really draws with that family, not with a fallback of its own.
        EXPECT_EQ(QFontInfo(font).family().toStdString(), k.family) << k.face;
        const QFontMetrics metrics(font);
        // Ё (U+0401) and ё (U+0451) lie outside the run from А to я (U+0410 to U+044F), so a font
        // could have the other letters and still lack these two.
        for (char32_t c : std::u32string_view(U"ЭквилоЁёйЙщЩъ"))
            EXPECT_TRUE(metrics.inFontUcs4(c)) << k.face << " lacks U+" << std::hex << unsigned(c);
    }
    // The case of the asked name must not matter, and an unknown face must still yield some family
    // name.
    EXPECT_EQ(substituteFace("impact"), substituteFace("IMPACT"));
    EXPECT_FALSE(substituteFace("Some Face Nobody Has").isEmpty());
}

// The room between the ink of each letter and the next, as Qt lays the word out.
std::vector<double> inkGaps(const QFont &font, const QString &word)
{
    // Qt makes lines only between beginLayout and endLayout. Without createLine the layout has no
    // line, glyphRuns is empty and no gap is found.
    QTextLayout layout(word, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<double> gaps;
    // Empty until the first glyph, so n glyphs give n - 1 gaps. It lives outside the loop over
    // runs so that the gap between two runs is counted too.
    std::optional<double> previousRight;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const auto glyphs = run.glyphIndexes();
        const auto positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // The glyph's box is relative to its own origin, and the position moves it into the
            // line. With ink ending at 9 and the next glyph's ink starting at 1 from position 11,
            // the gap is 12 - 9 = 3. Overlapping ink gives a negative gap.
            const QRectF ink = raw.boundingRect(glyphs[i]).translated(positions[i]);
            if (previousRight)
                gaps.push_back(ink.left() - *previousRight);
            previousRight = ink.right();
        }
    }
    return gaps;
}

TEST(Fonts, FormFacesSetCyrillicWordsEvenly)
{
    ASSERT_TRUE(ensureTextRendering());
    // The faces, sizes and weights of the forms' labels and buttons. A face
    // that opens a hole before "й" in "Выйти" (the login button's word) is
    // of no use for them.
    struct FormFont {
        const char *face;
        int pixels;
        bool bold;
    };
    const FormFont formFonts[] = {
        {"Tahoma", 12, true},         {"Tahoma", 13, false},        {"Tahoma", 16, true},
        {"MS Sans Serif", 11, false}, {"MS Sans Serif", 13, false}, {"MS Sans Serif", 15, false},
        {"MS Sans Serif", 24, true},  {"Arial", 15, true},          {"Arial", 23, true},
    };
    for (const FormFont &form : formFonts) {
        SCOPED_TRACE(std::string(form.face) + " " + std::to_string(form.pixels) +
                     (form.bold ? " bold" : ""));
        // The height is negated because a positive one asks for a cell height. For a negative one
        // the cell takes the height of the font's metrics, as a later test expects.
        const QFont font = makeFont({form.face, -form.pixels, 0, form.bold ? 700 : 400});
        const std::vector<double> gaps = inkGaps(font, QStringLiteral("Выйти"));
        // Five letters, one glyph each, leave four gaps. It is an ASSERT because the indexes below
        // need all of them.
        ASSERT_EQ(gaps.size(), 4u);
        // The gaps run В-ы, ы-й, й-т, т-и, so index 1 is the one before "й".
        const double beforeShortI = gaps[1];
        const double widestOther = std::max({gaps[0], gaps[2], gaps[3]});
        // The slack grows with the size: 1.2 pixels at 12, 2.4 at 24. A gap narrower than the
        // others makes the difference negative and passes.
        EXPECT_LE(beforeShortI - widestOther, 0.1 * form.pixels);
    }
}

TEST(Fonts, KeepTheCellHeightAndAverageWidthAsked)
{
    ASSERT_TRUE(ensureTextRendering());
    // The sizes the game's screens ask for.
    const FontSpec fontSpecs[] = {{"Impact", 40, 30}, {"Arial", 20, 10},  {"Impact", 30, 12},
                                  {"Impact", 55, 14}, {"Courier", 17, 7}, {"Impact", 15, 10}};
    for (const FontSpec &fontSpec : fontSpecs) {
        const TextFont &font = textFont(fontSpec);
        EXPECT_EQ(font.cellHeight, fontSpec.height) << fontSpec.face << " " << fontSpec.height;
        // The real height may fall up to two pixels short of the cell but never exceed it: 38 to
        // 40 for a cell of 40.
        EXPECT_LE(QFontMetrics(font.font).height(), fontSpec.height)
            << fontSpec.face << " " << fontSpec.height;
        EXPECT_GE(QFontMetrics(font.font).height(), fontSpec.height - 2)
            << fontSpec.face << " " << fontSpec.height;
        // Measured with QFontMetricsF because QFontMetrics rounds widths to whole pixels, which
        // would blur a tolerance of one.
        EXPECT_NEAR(QFontMetricsF(font.font).averageCharWidth(), fontSpec.averageWidth, 1.0)
            << fontSpec.face << " " << fontSpec.height << "/" << fontSpec.averageWidth;
    }
    // The same request gives the same cached font.
    EXPECT_EQ(&textFont(fontSpecs[0]), &textFont(FontSpec{"Impact", 40, 30}));
}

TEST(Fonts, AFontFirstGivenToAWidgetIsMeasuredWhenFirstDrawn)
{
    ASSERT_TRUE(ensureTextRendering());
    // Sizes no other test asks for: each request is new to the cache here.
    const FontSpec fontSpecs[] = {{"Tahoma", -17, 0, 700},
                                  {"Garamond", -23, 0, 400, true},
                                  {"Impact", 27, 0, 400},
                                  {"Arial", 19, 9, 400, false, true}};
    for (const FontSpec &fontSpec : fontSpecs) {
        // makeFont has to come before textFont here: the case under test is a font handed out
        // before it was ever asked for by drawing.
        const QFont widgetFont = makeFont(fontSpec);
        const TextFont &drawn = textFont(fontSpec);
        const QFontMetrics metrics(widgetFont);
        EXPECT_EQ(drawn.font, widgetFont) << fontSpec.face << " " << fontSpec.height;
        EXPECT_EQ(drawn.ascent, metrics.ascent()) << fontSpec.face << " " << fontSpec.height;
        // Impact at 27 keeps a cell of 27, while Tahoma at -17 gets whatever height the metrics
        // report.
        EXPECT_EQ(drawn.cellHeight, fontSpec.height > 0 ? fontSpec.height : metrics.height())
            << fontSpec.face << " " << fontSpec.height;
        // Asked again after textFont, the same request must still give an equal font.
        EXPECT_EQ(makeFont(fontSpec), widgetFont) << fontSpec.face << " " << fontSpec.height;
    }
}

TEST(SurfaceText, FillsTheWholeCellWithTheBackground)
{
    // The texts are drawn with fonts: nothing draws them without the application.
    ASSERT_TRUE(ensureTextRendering());
    const Colour around = rgb(1, 2, 3), ink = rgb(255, 255, 0), cell = rgb(10, 10, 50);
    Surface s(300, 60, around);
    const FontSpec fontSpec{"Arial", 20, 10};
    s.textOut(20, 15, "Поймал:", fontSpec, ink, cell);

    // The bounds start inside out, so the first painted pixel sets all four. Right and bottom are
    // exclusive, hence the + 1 below.
    int left = s.width(), right = 0, top = s.height(), bottom = 0, inked = 0, filled = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const Colour c = s.pixel(x, y);
            if (c == around)
                continue;
            left = std::min(left, x), right = std::max(right, x + 1);
            top = std::min(top, y), bottom = std::max(bottom, y + 1);
            // A comparison adds 0 or 1. A pixel of some third colour widens the box but counts in
            // neither sum.
            inked += c == ink;
            filled += c == cell;
        }
    // The cell is one solid box from the text's corner, as high as the font asks.
    EXPECT_EQ(left, 20);
    EXPECT_EQ(top, 15);
    EXPECT_EQ(bottom, 15 + 20);
    // A loose lower bound: seven characters at half the average width of 10 asked for.
    EXPECT_GT(right, 20 + 7 * 5);
    EXPECT_EQ(s.pixel(20, 15), cell);
    EXPECT_EQ(s.pixel(right - 1, bottom - 1), cell);
    EXPECT_GT(inked, 20) << "the glyphs are drawn";
    EXPECT_GT(filled, (right - left) * (bottom - top) / 2);
    // The bounds and corners alone would miss a gap inside the box, so every pixel of it is
    // visited.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            ASSERT_NE(s.pixel(x, y), around) << "hole in the cell at " << x << "," << y;
}

TEST(SurfaceText, IsClippedAtTheEdges)
{
    const Colour around = rgb(1, 2, 3), cell = rgb(0, 80, 0);
    const FontSpec fontSpec{"Impact", 30, 12};
    Surface whole(400, 80, around), shifted(400, 80, around);
    whole.textOut(0, 0, "Победа!", fontSpec, rgb(255, 180, 0), cell);
    shifted.textOut(-13, -9, "Победа!", fontSpec, rgb(255, 180, 0), cell);
    // Moved by (-13, -9), pixel (0, 0) must show what the whole text has at (13, 9). Of the cell's
    // 30 rows, 30 - 9 = 21 remain.
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(shifted.pixel(x, y), whole.pixel(x + 13, y + 9)) << x << "," << y;
    Surface s(50, 20, around);
    // Only a 5 by 5 corner of the cell fits: x 45 to 49, y 15 to 19. The column at 44 must stay
    // untouched.
    s.textOut(45, 15, "Пьяный негодяй!", fontSpec, rgb(255, 20, 70), cell);
    EXPECT_EQ(s.pixel(45, 15), cell);
    EXPECT_EQ(s.pixel(49, 15), cell);
    EXPECT_EQ(s.pixel(44, 19), around);
    // Adding the text's width to this x would pass the largest int32, so the clipping has to cope
    // with positions at the ends of the range.
    s.textOut(INT32_MAX - 3, 0, "Ёnd....", fontSpec, 0, cell);
    s.textOut(0, INT32_MIN, "Ёnd....", fontSpec, 0, cell);
    // An empty text must leave even the pixel at its own corner alone.
    s.textOut(3, 3, "", fontSpec, 0, cell);
    EXPECT_EQ(s.pixel(3, 3), around);
}
