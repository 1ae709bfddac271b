// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/PauseCaption.h"

#include "platform/Texts.h"

namespace equilo {

namespace {

// Centres a board and caption of fixed pixel size on the view rectangle, whatever the zoom.
constexpr Colour kBoard = rgb(10, 10, 50);
constexpr Colour kCaptionColour = rgb(255, 200, 0);
constexpr int kBoardHalfWidth = 90;
constexpr int kBoardHalfHeight = 40;
constexpr int kCaptionHeight = 50;
constexpr int kCaptionCharWidth = 20;
// The caption's width is reckoned from this count, not measured: 5 * 20 = 100 pixels.
constexpr int kCaptionChars = 5;

} // namespace

void drawPauseCaption(const MatchState &state, Surface &window)
{
    // Half the extent is added to the near edge: a view from 10 to 810 centres on 410.
    const int centreX = state.view.viewLeft + (state.view.viewRight - state.view.viewLeft) / 2;
    const int centreY = state.view.viewTop + (state.view.viewBottom - state.view.viewTop) / 2;
    window.rectangle(centreX - kBoardHalfWidth, centreY - kBoardHalfHeight, centreX + kBoardHalfWidth,
                     centreY + kBoardHalfHeight, kBoard);
    // Drawn after the board, which would otherwise cover it.
    window.textOut(centreX - kCaptionChars * kCaptionCharWidth / 2, centreY - kCaptionHeight / 2,
                   translated("PauseCaption", "Пауза"),
                   FontSpec{"Impact", kCaptionHeight, kCaptionCharWidth}, kCaptionColour, kBoard);
}

} // namespace equilo
