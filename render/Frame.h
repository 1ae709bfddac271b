// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The title, the hint line and the caught counter around the world view,
// drawn straight onto the window surface; beside the counter, when the
// player chose to see them, the red circles left and the play time.

#include "platform/Surface.h"
#include "render/WindowChanges.h"
#include "world/MatchState.h"

#include <cstdint>
#include <string>

namespace equilo {

// The title font ("Impact" 40 / 30) and the text font ("Arial" 20 / 10).
FontSpec titleFont();
FontSpec frameTextFont();

// Title, hint line ("РЕДАКТОР" or "Пробел -граната", then "Esc -выход") and
// the two counter labels. At every paint of the game window.
void drawFrame(const MatchState &state, Surface &window);

// caughtCount in upper-case hexadecimal, at least two digits: 9 -> "09",
// 26 -> "1A", 256 -> "100".
std::string caughtCounterText(std::int32_t caughtCount);

// The number between the counter labels. Every match tick.
void drawCaughtCounter(const MatchState &state, Surface &window);

// The play time in whole seconds as minutes and seconds, with the hours in
// front from the first hour on: "0:07", "12:34", "1:02:03". Below zero
// reads as zero.
std::string frameTimeText(std::int64_t playMs);

// The red circles still in play: the total less the caught, from zero to
// the largest count.
std::int32_t redCirclesLeft(const MatchState &state);

// Right of the counter line: "Осталось:" with the red circles left and
// "Время:" with the play time, over what was there. Every match tick while
// the player shows them; returns the part of the window drawn.
WindowRect drawMatchFigures(const MatchState &state, std::int64_t playMs, Surface &window);

// The figures' place emptied again, when the player stops showing them.
WindowRect clearMatchFigures(const MatchState &state, Surface &window);

} // namespace equilo
