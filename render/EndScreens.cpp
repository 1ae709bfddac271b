// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/EndScreens.h"
#include "platform/Texts.h"

#include <string_view>

namespace equilo {

namespace {

// The board every end screen is drawn on.
constexpr int kBoardLeft = 100, kBoardTop = 50, kBoardRight = 540, kBoardBottom = 400;

// The board, oval and banner colours are used twice: to fill the shape and as the last colour of
// each textOut lying on it. Changing a shape's colour means changing both uses, which the shared
// constant does.
constexpr Colour kVictoryBoard = rgb(0, 80, 0);
constexpr Colour kVictoryOval = rgb(100, 50, 255);
constexpr Colour kDefeatBoard = rgb(100, 70, 70);
constexpr Colour kTribunalBoard = rgb(0, 50, 100);
constexpr Colour kTribunalBanner = rgb(50, 0, 80);

// With the wording written below, a one-digit count makes exactly 27 characters including the two
// spaces at the end. A count of 10 loses one of these spaces, 100 loses both, and 1000 would lose
// the exclamation mark.
constexpr std::size_t kVictoryLineLength = 27;

FontSpec impact(int height, int width) { return FontSpec{"Impact", height, width}; }

// Byte length of the first n UTF-8 characters of text.
std::size_t utf8Prefix(std::string_view text, std::size_t n)
{
    std::size_t i = 0;
    // Ends at whichever comes first, the text's end or the nth character, so a shorter text gives
    // its whole length.
    while (i < text.size() && n > 0) {
        // The first byte of a character is taken unchecked, so the loop moves on even when the
        // text starts with a stray byte.
        ++i;
        // Bytes of the form 10xxxxxx continue a character. Skipping them keeps the cut between
        // characters: for "Все", two bytes a letter, n = 2 gives 4.
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
        --n;
    }
    return i;
}

} // namespace

std::string victoryLine(std::int32_t caughtCount)
{
    // The count picks the form where the language has several ("1 rebel").
    const std::string whole = translated("EndScreens", "Все %n смутьянов схвачены!  ", nullptr,
                                         caughtCount);
    return whole.substr(0, utf8Prefix(whole, kVictoryLineLength));
}

void maskedPictureCopy(Surface &window, int x, int y, int w, int h, const Surface &picture,
                       const Surface &mask)
{
    // The mask has to come first. White keeps a window byte (5A and FF is 5A) and black clears it
    // to 00, so the OR then brings in the picture's own byte there. Where the mask is white the
    // picture must be black, or its bits would mix with the window's.
    window.blit(x, y, w, h, mask, 0, 0, RasterOp::And);
    window.blit(x, y, w, h, picture, 0, 0, RasterOp::Or);
}

void drawVictoryScreen(const MatchState &state, const Surface &image1, const Surface &image2,
                       const Surface &pogon, Surface &window)
{
    // The board goes first because it covers whatever it is drawn over. Shapes take their edges,
    // so this one is 440 by 350, whereas blits take a width and a height.
    window.rectangle(kBoardLeft, kBoardTop, kBoardRight, kBoardBottom, kVictoryBoard);
    window.ellipse(150, 110, 340, 160, kVictoryOval);
    // Spans y 180 to 244, between the oval's lower edge at 160 and the first line of text at 270.
    maskedPictureCopy(window, 268, 180, 128, 64, image1, image2);
    window.blit(300, 350, 150, 38, pogon, 0, 0);
    window.textOut(200, 120, translated("EndScreens", "Победа!"), impact(30, 12), rgb(255, 180, 0),
                   kVictoryOval);
    const FontSpec lines = impact(15, 10);
    window.textOut(200, 270, victoryLine(state.tally.caughtCount), lines, rgb(255, 100, 255),
                   kVictoryBoard);
    window.textOut(200, 300, translated("EndScreens", "А вы получили повышение"), lines,
                   rgb(200, 200, 255), kVictoryBoard);
    window.textOut(200, 320, translated("EndScreens", "и стали трёхмерным кубом"), lines,
                   rgb(200, 200, 255), kVictoryBoard);
}

void drawDefeatScreen(Surface &window)
{
    window.rectangle(kBoardLeft, kBoardTop, kBoardRight, kBoardBottom, kDefeatBoard);
    window.textOut(230, 180, translated("EndScreens", "Ёnd...."), impact(50, 20), rgb(255, 200, 200),
                   kDefeatBoard);
}

void drawTribunalScreen(const Surface &tribunal, const Surface &tribunalMono, Surface &window)
{
    window.rectangle(kBoardLeft, kBoardTop, kBoardRight, kBoardBottom, kTribunalBoard);
    window.rectangle(150, 100, 490, 160, kTribunalBanner);
    window.textOut(195, 105, translated("EndScreens", "Пьяный негодяй!"), impact(55, 14),
                   rgb(255, 20, 70), kTribunalBanner);
    window.textOut(160, 175, translated("EndScreens", "Ты кого взорвал, идиот?! Под трибунал пойдёшь!"),
                   FontSpec{"Courier", 17, 7}, rgb(255, 120, 170), kTribunalBoard);
    maskedPictureCopy(window, 200, 190, 300, 200, tribunal, tribunalMono);
}

void drawEndScreen(const MatchState &state, const WindowPictures &pictures, Surface &window)
{
    switch (state.tally.result) {
    case MatchResult::Victory:
        // Both arguments are surfaces, so swapping picture and mask would still compile: the
        // picture goes in as image1 and the mask as image2.
        drawVictoryScreen(state, pictures.capPicture, pictures.capMask, pictures.shoulderBoards, window);
        break;
    case MatchResult::Defeat: drawDefeatScreen(window); break;
    case MatchResult::Tribunal:
        drawTribunalScreen(pictures.tribunalPicture, pictures.tribunalMask, window);
        break;
    default: break;
    }
}

} // namespace equilo
