// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Frame.h"
#include "platform/Texts.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace equilo {

namespace {

// Writes the texts around the world view: the title and hints above it, the caught count below it,
// and beside that the circles left and the play time. Horizontal places are fixed, while all lines
// but the title follow viewTop or viewBottom, so they move with the view's edges. drawFrame lays
// the unchanging words, and the counter and figures functions draw their numbers separately, so
// these can be refreshed without repainting the frame. Strings are made by functions that touch no
// surface.
constexpr Colour kTitleColour = rgb(100, 0, 255);
constexpr Colour kHintColour = rgb(80, 80, 150);
constexpr Colour kLabelColour = rgb(0, 150, 50);
constexpr Colour kCounterColour = rgb(255, 50, 50);
constexpr Colour kCounterCell = rgb(10, 10, 50);
constexpr Colour kBlack = rgb(0, 0, 0);

constexpr int kHintOffset = 30;    // hint line top above viewTop
constexpr int kCounterOffset = 10; // counter line top below viewBottom

// The figures beside the counter: from after "смутьянов" to the window's
// right margin, one text line high.
constexpr int kFiguresLeft = 345;
constexpr int kFiguresRight = 627;
// Leaves room for the text font, which is 20 high.
constexpr int kFiguresHeight = 24;
// From here to the time label are 40 pixels, four digits at the font's nominal width of 10.
constexpr int kLeftValueX = 440;
constexpr int kTimeLabelX = 480;
// From here to the right margin are 82 pixels, enough for eight characters of nominal width 10,
// such as "12:34:56".
constexpr int kTimeValueX = 545;

WindowRect figuresPlace(const MatchState &state)
{
    return {kFiguresLeft, state.view.viewBottom + kCounterOffset, kFiguresRight - kFiguresLeft,
            kFiguresHeight};
}

} // namespace

FontSpec titleFont() { return FontSpec{"Impact", 40, 30}; }
FontSpec frameTextFont() { return FontSpec{"Arial", 20, 10}; }

void drawFrame(const MatchState &state, Surface &window)
{
    window.textOut(50, 0, translated("Frame", "Эквило"), titleFont(), kTitleColour, kBlack);

    const FontSpec text = frameTextFont();
    const int hintY = state.view.viewTop - kHintOffset;
    window.textOut(20, hintY,
                   state.run.editorMode ? translated("Frame", "РЕДАКТОР")
                                        : translated("Frame", "Пробел -граната"),
                   text, kHintColour, kBlack);
    window.textOut(200, hintY, translated("Frame", "Esc -выход"), text, kHintColour, kBlack);

    const int counterY = state.view.viewBottom + kCounterOffset;
    window.textOut(100, counterY, translated("Frame", "Поймал:"), text, kLabelColour, kCounterCell);
    // drawCaughtCounter writes its number at x = 200, between the two labels. That leaves 30
    // pixels, about three digits, before this word begins.
    window.textOut(230, counterY, translated("Frame", "смутьянов"), text, kLabelColour, kCounterCell);
}

std::string caughtCounterText(std::int32_t caughtCount)
{
    // Negative values read as their 32-bit pattern, as a hexadecimal dump would.
    char buffer[16];
    // A 32-bit value has at most eight hexadecimal digits, so the buffer holds it with its
    // terminator: -1 gives "FFFFFFFF".
    std::snprintf(buffer, sizeof buffer, "%02X", unsigned(std::uint32_t(caughtCount)));
    return buffer;
}

void drawCaughtCounter(const MatchState &state, Surface &window)
{
    window.textOut(200, state.view.viewBottom + kCounterOffset,
                   caughtCounterText(state.tally.caughtCount), frameTextFont(), kCounterColour,
                   kCounterCell);
}

} // namespace equilo

namespace equilo {

std::string frameTimeText(std::int64_t playMs)
{
    // Part seconds are dropped, not rounded: 59999 ms reads as "0:59".
    const std::int64_t seconds = playMs < 0 ? 0 : playMs / 1000;
    char buffer[40];
    // 3599 seconds give "59:59" and 3600 give "1:00:00". In the longer form the minutes are taken
    // modulo 60: 3723 seconds are 62 minutes and 3 seconds, hence "1:02:03".
    if (seconds < 3600)
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    else
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld",
                      static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                      static_cast<long long>(seconds % 60));
    return buffer;
}

std::int32_t redCirclesLeft(const MatchState &state)
{
    // Subtracted in 64 bits, because a negative caught count could push the difference past the
    // 32-bit range. The clamp then brings it back: 3 less 5 gives 0, not -2.
    const std::int64_t left = std::int64_t(state.tally.redCircleTotal) - state.tally.caughtCount;
    return std::int32_t(std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int32_t>::max()));
}

WindowRect clearMatchFigures(const MatchState &state, Surface &window)
{
    const WindowRect place = figuresPlace(state);
    // fillRect takes the right and bottom edges, while WindowRect holds a size, hence the sums.
    window.fillRect(place.x, place.y, place.x + place.w, place.y + place.h, kBlack);
    return place;
}

WindowRect drawMatchFigures(const MatchState &state, std::int64_t playMs, Surface &window)
{
    // Emptied first: a shorter number leaves nothing of a longer one.
    const WindowRect place = clearMatchFigures(state, window);
    const FontSpec text = frameTextFont();
    window.textOut(kFiguresLeft, place.y, translated("Frame", "Осталось:"), text, kLabelColour,
                   kCounterCell);
    window.textOut(kLeftValueX, place.y, std::to_string(redCirclesLeft(state)), text, kCounterColour,
                   kCounterCell);
    window.textOut(kTimeLabelX, place.y, translated("Frame", "Время:"), text, kLabelColour,
                   kCounterCell);
    window.textOut(kTimeValueX, place.y, frameTimeText(playMs), text, kCounterColour, kCounterCell);
    return place;
}

} // namespace equilo
