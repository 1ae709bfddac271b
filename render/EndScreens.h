// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The victory, defeat and tribunal screens, drawn straight onto the window
// surface in window coordinates. The caller has already set result.

#include "platform/Surface.h"
#include "render/WindowPictures.h"
#include "world/MatchState.h"

#include <cstdint>
#include <string>

namespace equilo {

// "Все %d смутьянов схвачены!  " with the count, cut to its first 27
// characters (characters, not bytes).
std::string victoryLine(std::int32_t caughtCount);

// Rectangle, ellipse, capPicture masked by capMask, shoulderBoards, the texts.
void drawVictoryScreen(const MatchState &state, const Surface &image1, const Surface &image2,
                       const Surface &pogon, Surface &window);

// The rectangle and "Ёnd....".
void drawDefeatScreen(Surface &window);

// Two rectangles, the two texts, tribunalPicture masked by tribunalMask.
void drawTribunalScreen(const Surface &tribunal, const Surface &tribunalMono, Surface &window);

// A picture with a monochrome mask (white where the picture is to be
// transparent): the mask's (0, 0, w, h) ANDed, then the picture's ORed, at (x, y).
void maskedPictureCopy(Surface &window, int x, int y, int w, int h, const Surface &picture,
                       const Surface &mask);

// The screen of state.tally.result with the window pictures; nothing for MatchResult::None.
void drawEndScreen(const MatchState &state, const WindowPictures &pictures, Surface &window);

} // namespace equilo
