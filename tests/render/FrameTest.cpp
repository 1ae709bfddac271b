// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenderFixture.h"

#include "platform/Fonts.h"
#include "render/Frame.h"
#include "render/SelectionFrame.h"

#include <gtest/gtest.h>

#include <limits>

namespace equilo::test {
namespace {

// Checks the texts and figures drawn on the window's frame, and the selection rectangle drawn over
// the view. Number formatting is compared as strings. Drawing is judged by pixels: a test keeps a
// copy of the window, draws once more, and uses changedBox to see where the two differ or
// hasColour to find a text's colour in a rectangle. The copy must be taken just before the drawing
// under test, or earlier changes would widen the box.
TEST(Frame, CounterIsUpperCaseHexWithAtLeastTwoDigits)
{
    // 26 is 1 × 16 + 10, hence "1A". Zeros pad only up to two digits, so 256 gives "100".
    const std::pair<int, const char *> cases[] = {{0, "00"},   {9, "09"},    {10, "0A"},    {26, "1A"},
                                                  {255, "FF"}, {256, "100"}, {4096, "1000"}};
    for (const auto &[count, text] : cases)
        EXPECT_EQ(caughtCounterText(count), text) << count;
}

// Colours present in a rectangle of the surface.
bool hasColour(const Surface &s, int left, int top, int right, int bottom, Colour c)
{
    // Right and bottom are exclusive. The match is exact, so a pixel blended between ink and cell
    // does not count, and a single pure one is enough.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (s.pixel(x, y) == c)
                return true;
    return false;
}

TEST(Frame, TextsStandInTheirCellsAndTheCounterBetweenTheLabels)
{
    // The texts are drawn with fonts: nothing draws them without the application.
    ASSERT_TRUE(ensureTextRendering());
    RenderWorld match, editor;
    editor.state.run.editorMode = true;
    drawFrame(match.state, match.window);
    drawFrame(editor.state, editor.window);

    // The colours differ from one another, so finding one in a rectangle tells which kind of text
    // was drawn there.
    const Colour title = rgb(100, 0, 255), hint = rgb(80, 80, 150), label = rgb(0, 150, 50),
                 cell = rgb(10, 10, 50), number = rgb(255, 50, 50);
    EXPECT_TRUE(hasColour(match.window, 50, 0, 250, 45, title));
    EXPECT_TRUE(hasColour(match.window, 20, 70, 190, 92, hint));
    EXPECT_TRUE(hasColour(match.window, 200, 70, 310, 92, hint));
    EXPECT_TRUE(hasColour(match.window, 100, 383, 175, 405, label));
    EXPECT_TRUE(hasColour(match.window, 230, 383, 330, 405, label));
    EXPECT_TRUE(hasColour(match.window, 100, 383, 175, 405, cell));
    // The two modes differ only in the first hint ("Пробел -граната" / "РЕДАКТОР").
    const Box differs = changedBox(match.window, editor.window);
    EXPECT_GE(differs.left, 20);
    EXPECT_LE(differs.right, 200);
    EXPECT_GE(differs.top, 70);
    EXPECT_LE(differs.bottom, 100);
    // The frame leaves the place of the number alone; the counter fills it.
    EXPECT_FALSE(hasColour(match.window, 200, 383, 228, 405, number));
    // Taken after the frame and before the counter, so the next comparison shows the counter
    // alone.
    const Surface framed = match.window;
    match.state.tally.caughtCount = 26;
    drawCaughtCounter(match.state, match.window);
    const Box counter = changedBox(framed, match.window);
    // Exact, unlike the bounds above: the counter's cell is filled from its corner, so the change
    // starts at the cell and not at the first ink.
    EXPECT_EQ(counter.left, 200);
    EXPECT_EQ(counter.top, 383);
    EXPECT_TRUE(hasColour(match.window, 200, 383, 230, 405, number));
    EXPECT_TRUE(hasColour(match.window, 200, 383, 230, 405, cell));
}

TEST(Frame, WiderCounterTextsCoverMore)
{
    RenderWorld w;
    int previous = 0;
    // 9 reads "09" and 256 reads "100", so the second text is one digit longer.
    for (int count : {9, 256}) {
        // A blank window for each count, otherwise the box would also hold the number drawn
        // before.
        Surface window(kWindowWidth, kWindowHeight);
        w.state.tally.caughtCount = count;
        drawCaughtCounter(w.state, window);
        const Box box = changedBox(Surface(kWindowWidth, kWindowHeight), window);
        EXPECT_GT(box.width(), previous) << count;
        previous = box.width();
    }
}

TEST(Frame, PlayTimeIsMinutesAndSecondsWithHoursFromTheFirstHour)
{
    // Milliseconds are cut, not rounded: 59999 is still "0:59". Minutes get a leading zero only
    // behind hours, as in 3723 s = 3600 + 2 × 60 + 3, "1:02:03". Negative times show as zero. The
    // largest value leaves 775 s past its full hours, 12 × 60 + 55, and its hours do not fit in 32
    // bits.
    const std::pair<std::int64_t, const char *> cases[] = {
        {-5000, "0:00"},
        {0, "0:00"},
        {999, "0:00"},
        {7000, "0:07"},
        {59999, "0:59"},
        {60000, "1:00"},
        {754000, "12:34"},
        {3599999, "59:59"},
        {3600000, "1:00:00"},
        {3723000, "1:02:03"},
        {360000000, "100:00:00"},
        {std::numeric_limits<std::int64_t>::max(), "2562047788015:12:55"}};
    for (const auto &[ms, text] : cases)
        EXPECT_EQ(frameTimeText(ms), text) << ms;
}

TEST(Frame, CirclesLeftAreTheTotalLessTheCaughtAndNeverBelowZero)
{
    RenderWorld w;
    // The last row's true difference is 4294967295, past int32, so the subtraction needs a wider
    // type and the result is held at the largest int32. In the row 3 less 5 the -2 becomes 0.
    const struct {
        std::int32_t total, caught, left;
    } cases[] = {{3, 0, 3},
                 {3, 2, 1},
                 {3, 3, 0},
                 {3, 5, 0},
                 {0, 0, 0},
                 {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
                  std::numeric_limits<std::int32_t>::max()}};
    for (const auto &c : cases) {
        w.state.tally.redCircleTotal = c.total;
        w.state.tally.caughtCount = c.caught;
        EXPECT_EQ(redCirclesLeft(w.state), c.left) << c.total << " " << c.caught;
    }
}

TEST(Frame, TheFiguresStandRightOfTheCounterAndLeaveNothingOfLongerOnes)
{
    ASSERT_TRUE(ensureTextRendering());
    RenderWorld w;
    drawFrame(w.state, w.window);
    w.state.tally.caughtCount = 26;
    // The counter is part of the picture kept below. It is not redrawn when the count becomes 28,
    // so every later change belongs to the figures.
    drawCaughtCounter(w.state, w.window);
    const Surface framed = w.window;
    w.state.tally.redCircleTotal = 40;
    w.state.tally.caughtCount = 28;
    // 40 - 28 leaves 12 circles, and 3723000 ms reads 1:02:03. The returned rectangle must cover
    // all that was painted, as the checks on the changed box below require.
    const WindowRect place = drawMatchFigures(w.state, 3723000, w.window);
    EXPECT_EQ(place.x, 345);
    EXPECT_EQ(place.y, 383);
    EXPECT_LE(place.x + place.w, kWindowWidth - 5);
    // Only their place changed, right of "смутьянов", on the counter's line.
    const Box changed = changedBox(framed, w.window);
    EXPECT_GE(changed.left, place.x);
    EXPECT_LE(changed.right, place.x + place.w);
    EXPECT_GE(changed.top, place.y);
    EXPECT_LE(changed.bottom, place.y + place.h);
    const Colour label = rgb(0, 150, 50), number = rgb(255, 50, 50);
    EXPECT_TRUE(hasColour(w.window, 345, 383, 435, 405, label));  // "Осталось:"
    EXPECT_TRUE(hasColour(w.window, 440, 383, 475, 405, number)); // 12
    EXPECT_TRUE(hasColour(w.window, 480, 383, 540, 405, label));  // "Время:"
    EXPECT_TRUE(hasColour(w.window, 545, 383, 627, 405, number)); // 1:02:03
    // The label's colour must not reach into the number's place, so the two texts do not run into
    // each other.
    EXPECT_FALSE(hasColour(w.window, 440, 383, 475, 405, label));
    // Fewer circles and a shorter time over them: as if drawn on an empty frame.
    w.state.tally.caughtCount = 39;
    // One circle and "0:05" are both shorter than the texts under them, so any leftover of "12" or
    // "1:02:03" would show.
    drawMatchFigures(w.state, 5000, w.window);
    Surface fresh = framed;
    drawMatchFigures(w.state, 5000, fresh);
    EXPECT_TRUE(w.window == fresh);
    // Without this check the equality above would also hold if the figures drew nothing at all.
    EXPECT_FALSE(framed == fresh);
    // Cleared, the frame is as it was before the figures.
    clearMatchFigures(w.state, w.window);
    EXPECT_TRUE(w.window == framed);
}

TEST(SelectionFrame, DrawnTwiceLeavesTheWindowAsItWas)
{
    RenderWorld w;
    // Zoom 3 scales world lengths by 2/3: 48 becomes 32, and 40 becomes 26 with the fraction cut.
    // The page offset takes 400 from x first, leaving 30.
    w.state.view.zoom = 3;
    w.state.view.pageX = 400;
    drawFrame(w.state, w.window);
    const Surface before = w.window;
    drawSelectionFrame(w.state, w.window, 430, 30, 48, 40);
    // worldToView (30, 30) at zoom 3 is (20, 20); the window corner (25, 120); size 32 x 26.
    const Box box = changedBox(before, w.window);
    EXPECT_EQ(box.left, 25);
    EXPECT_EQ(box.top, 120);
    // One more than the size of 32, because the far edge is drawn at left + 32 and that column is
    // part of the frame. The height of 27 comes about the same way.
    EXPECT_EQ(box.width(), 33);
    EXPECT_EQ(box.height(), 27);
    EXPECT_EQ(w.window.pixel(25, 120), rgb(150, 50, 255)); // XOR on black
    EXPECT_EQ(w.window.pixel(40, 130), 0u);                // inside stays
    // XOR undoes itself only on the same pixels, so the box, the zoom and the page must be those
    // of the first call.
    drawSelectionFrame(w.state, w.window, 430, 30, 48, 40);
    EXPECT_EQ(w.window, before);
}

TEST(SelectionFrame, FarAwayAndHugeBoxesWrapAndStillUndoThemselves)
{
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
    // Where these frames land is left open. Both calls only have to reach the same pixels however
    // the sums wrap, or the second would leave marks instead of removing them.
    const struct {
        std::int32_t x, y, w, h, zoom;
    } boxes[] = {
        {top, top, top, top, 1},       // every sum past the largest value
        {top - 10, 30, 48, 40, 2},     // the right edge wraps across the window
        {bottom, bottom, top, top, 1}, // doubled at zoom 1, far before the window
        {30, 30, bottom, bottom, 2},   // negative sizes
    };
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.x);
        // A fresh world for each box, so marks left by one case cannot show up in the next.
        RenderWorld w;
        w.state.view.zoom = b.zoom;
        drawFrame(w.state, w.window);
        const Surface before = w.window;
        drawSelectionFrame(w.state, w.window, b.x, b.y, b.w, b.h);
        drawSelectionFrame(w.state, w.window, b.x, b.y, b.w, b.h);
        EXPECT_EQ(w.window, before);
    }
}

} // namespace
} // namespace equilo::test
