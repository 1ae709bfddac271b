// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenderFixture.h"
#include "gamewindow/EndOfMatch.h"

#include "platform/Fonts.h"
#include "platform/ScriptedToolkit.h"
#include "render/EndScreens.h"
#include "render/Frame.h"

#include <gtest/gtest.h>

namespace equilo::test {
namespace {

// Tests the closing screen painted over the game window after a victory, a defeat or a tribunal,
// and that nothing is painted without a result. ScreenWorld prepares the pictures and a window
// already showing a frame and a town, so that stray drawing can be noticed. A test sets the
// result, calls showEndOfMatch and probes single pixels: board colours tell the screens apart, and
// the black parts of a picture show whether its mask let the board through. The scripted toolkit
// tells what was asked of the platform; only the defeat is expected to open a box.
TEST(EndScreens, VictoryLineIsCutToTwentySevenCharacters)
{
    // Characters are counted, not bytes, as a Cyrillic letter takes two bytes in UTF-8. The line
    // for 5 has exactly 27 with its two spaces; 1234 adds three digits and so loses both spaces
    // and the exclamation mark.
    const std::pair<int, const char *> cases[] = {
        {5, "Все 5 смутьянов схвачены!  "},    // whole, both trailing spaces
        {12, "Все 12 смутьянов схвачены! "},   // one space dropped
        {123, "Все 123 смутьянов схвачены!"},  // both dropped
        {1234, "Все 1234 смутьянов схвачены"}, // the exclamation mark too
        {0, "Все 0 смутьянов схвачены!  "},
    };
    for (const auto &[count, line] : cases)
        EXPECT_EQ(victoryLine(count), line) << count;
}

// A picture on black with its mask (white where the picture is black).
struct MaskedPicture {
    Surface picture, mask;
    MaskedPicture(int w, int h, Colour ink) : picture(w, h), mask(w, h, rgb(255, 255, 255))
    {
        // Ink and mask hole must be the same rectangle; if they differed, a masked draw would mix
        // the board with the picture.
        picture.fillRect(w / 4, h / 4, w * 3 / 4, h * 3 / 4, ink);
        mask.fillRect(w / 4, h / 4, w * 3 / 4, h * 3 / 4, 0);
    }
};

struct ScreenWorld : RenderWorld {
    ScriptedToolkit toolkit;
    WindowPictures pictures;
    ScreenWorld()
    {
        const MaskedPicture cap(128, 64, rgb(30, 30, 200));
        const MaskedPicture prisoner(300, 200, rgb(200, 200, 200));
        pictures.capPicture = cap.picture;
        pictures.capMask = cap.mask;
        pictures.shoulderBoards = texture(150, 38, 17);
        pictures.tribunalPicture = prisoner.picture;
        pictures.tribunalMask = prisoner.mask;
        // The town has to be in the level before refreshView paints it, or the pixel compared
        // outside the board would not come from the textured view.
        texturedTown();
        drawFrame(state, window);
        refreshView(state, sprites, targets);
    }
};

TEST(EndScreens, Victory)
{
    ScreenWorld w;
    w.state.tally.result = MatchResult::Victory;
    w.state.tally.caughtCount = 7;
    showEndOfMatch(w.state, w.pictures, w.toolkit, w.window);
    const Surface &s = w.window;
    EXPECT_EQ(s.pixel(100, 50), 0u);            // outline
    EXPECT_EQ(s.pixel(101, 51), rgb(0, 80, 0)); // board
    EXPECT_EQ(s.pixel(538, 398), rgb(0, 80, 0));
    EXPECT_NE(s.pixel(540, 400), rgb(0, 80, 0));     // right and bottom edges excluded
    EXPECT_EQ(s.pixel(152, 135), rgb(100, 50, 255)); // ellipse, left of the text
    EXPECT_EQ(s.pixel(270, 182), rgb(0, 80, 0));     // capPicture's black: board shows through
    EXPECT_EQ(s.pixel(268 + 64, 180 + 32), rgb(30, 30, 200));
    for (int y = 0; y < 38; y += 5)
        for (int x = 0; x < 150; x += 7)
            ASSERT_EQ(s.pixel(300 + x, 350 + y), w.pictures.shoulderBoards.pixel(x, y));
    EXPECT_EQ(s.pixel(299, 350), rgb(0, 80, 0));
    // The fanfare is the window's, after the screen (GameWindowRun tests).
    EXPECT_TRUE(w.toolkit.cues.empty());
    EXPECT_TRUE(w.toolkit.boxes.empty());
    // The view outside the board stays as it was.
    EXPECT_EQ(s.pixel(50, 300), w.targets.backBuffer.pixel(45, 200));
}

TEST(EndScreens, DefeatShowsTheBoxOverTheUnchangedWindowFirst)
{
    // The texts are drawn with fonts: nothing draws them without the application.
    ASSERT_TRUE(ensureTextRendering());
    ScreenWorld w;
    w.state.tally.result = MatchResult::Defeat;
    const Surface before = w.window;
    bool unchangedUnderBox = false;
    w.toolkit.onBox = [&](const MessageBoxRequest &) { unchangedUnderBox = w.window == before; };
    showEndOfMatch(w.state, w.pictures, w.toolkit, w.window);
    ASSERT_EQ(w.toolkit.boxes.size(), 1u);
    EXPECT_TRUE(unchangedUnderBox);
    const MessageBoxRequest &box = w.toolkit.boxes[0];
    EXPECT_EQ(box.caption, "Речь капитана-куба:");
    EXPECT_EQ(box.text, "Да, он был мужественным Эквило. Но на важном задании он ошибся и "
                        "подорвал себя гранатой.\nОн навечно останется в нашей памяти...");
    EXPECT_EQ(box.icon, BoxIcon::None);
    EXPECT_EQ(box.buttons, BoxButtons::Ok);
    EXPECT_EQ(w.window.pixel(101, 51), rgb(100, 70, 70));
    // "Ёnd...." on a cell of the board's colour: its ink lies in the cell at (230, 180).
    Surface board(kWindowWidth, kWindowHeight, rgb(100, 70, 70));
    Surface inside = board;
    inside.blit(101, 51, 438, 348, w.window, 101, 51);
    const Box ink = changedBox(board, inside);
    EXPECT_GE(ink.left, 230);
    EXPECT_LT(ink.left, 240);
    EXPECT_GE(ink.top, 180);
    EXPECT_LE(ink.bottom, 230);
    EXPECT_GT(ink.width(), 60);
    EXPECT_TRUE(w.toolkit.cues.empty());
}

TEST(EndScreens, Tribunal)
{
    ScreenWorld w;
    w.state.tally.result = MatchResult::Tribunal;
    showEndOfMatch(w.state, w.pictures, w.toolkit, w.window);
    const Surface &s = w.window;
    EXPECT_EQ(s.pixel(101, 51), rgb(0, 50, 100));
    EXPECT_EQ(s.pixel(150, 100), 0u);
    EXPECT_EQ(s.pixel(151, 101), rgb(50, 0, 80));
    EXPECT_EQ(s.pixel(488, 158), rgb(50, 0, 80));
    EXPECT_EQ(s.pixel(202, 195), rgb(0, 50, 100));    // the prisoner's black lets the board through
    EXPECT_EQ(s.pixel(350, 290), rgb(200, 200, 200)); // the prisoner
    EXPECT_EQ(s.pixel(538, 398), rgb(0, 50, 100));
    EXPECT_TRUE(w.toolkit.cues.empty());
    EXPECT_TRUE(w.toolkit.boxes.empty());
}

TEST(EndScreens, NoResultDrawsNothing)
{
    ScreenWorld w;
    // The result keeps the value a new world has, and the whole window is compared, not samples.
    const Surface before = w.window;
    showEndOfMatch(w.state, w.pictures, w.toolkit, w.window);
    EXPECT_EQ(w.window, before);
}

} // namespace
} // namespace equilo::test
