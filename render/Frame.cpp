// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Frame.h"
#include "platform/Texts.h"

#include <cstdio>

namespace equilo {

namespace {

// Draws the texts around the game view: the title, a hint line above the view and a counter line
// below it. drawFrame writes the fixed labels, and drawCaughtCounter puts the number between them,
// using the same offset and font so that it stays on their line. Both take their heights from
// state.view, so the lines follow the view.
constexpr Colour kTitleColour = rgb(100, 0, 255);
constexpr Colour kHintColour = rgb(80, 80, 150);
constexpr Colour kLabelColour = rgb(0, 150, 50);
constexpr Colour kCounterColour = rgb(255, 50, 50);
constexpr Colour kCounterCell = rgb(10, 10, 50);
constexpr Colour kBlack = rgb(0, 0, 0);

constexpr int kHintOffset = 30;    // hint line top above viewTop
constexpr int kCounterOffset = 10; // counter line top below viewBottom

} // namespace

FontSpec titleFont() { return FontSpec{"Impact", 40, 30}; }
FontSpec frameTextFont() { return FontSpec{"Arial", 20, 10}; }

void drawFrame(const MatchState &state, Surface &window)
{
    window.textOut(50, 0, translated("Frame", "Эквило"), titleFont(), kTitleColour, kBlack);

    const FontSpec text = frameTextFont();
    // The text cell is 20 pixels high, so an offset of 30 leaves 10 free rows above the view: with
    // viewTop at 100 the hints fill rows 70 to 89.
    const int hintY = state.view.viewTop - kHintOffset;
    window.textOut(20, hintY,
                   state.run.editorMode ? translated("Frame", "РЕДАКТОР")
                                        : translated("Frame", "Пробел -граната"),
                   text, kHintColour, kBlack);
    window.textOut(200, hintY, translated("Frame", "Esc -выход"), text, kHintColour, kBlack);

    const int counterY = state.view.viewBottom + kCounterOffset;
    window.textOut(100, counterY, translated("Frame", "Поймал:"), text, kLabelColour, kCounterCell);
    window.textOut(230, counterY, translated("Frame", "смутьянов"), text, kLabelColour, kCounterCell);
}

std::string caughtCounterText(std::int32_t caughtCount)
{
    // Negative values read as their 32-bit pattern, as a hexadecimal dump would.
    char buffer[16];
    // At least two digits: 5 gives "05", 26 gives "1A" and 300 gives "12C". The longest result,
    // such as "FFFFFFFF" for -1, has eight digits and fits the buffer.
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
