// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The title, the hint line and the caught counter around the world view,
// drawn straight onto the window surface.

#include "platform/Surface.h"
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

} // namespace equilo
