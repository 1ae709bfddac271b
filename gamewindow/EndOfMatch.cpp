// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow/EndOfMatch.h"
#include "platform/Texts.h"

#include "render/EndScreens.h"

namespace equilo {

// Presents a finished match in two independent steps, a message box for a defeat and then the end
// screen drawn onto the surface.
void showEndOfMatch(const MatchState &state, const WindowPictures &pictures, Toolkit &toolkit,
                    Surface &window, bool drawn)
{
    if (state.tally.result == MatchResult::Defeat)
        toolkit.message(translated("EndOfMatch",
                                   "Да, он был мужественным Эквило. Но на важном задании он "
                                   "ошибся и подорвал себя гранатой.\nОн навечно останется в "
                                   "нашей памяти..."),
                        translated("EndOfMatch", "Речь капитана-куба:"), BoxIcon::None);
    // Tested apart from the result, so an undrawn defeat still shows its box.
    if (drawn)
        drawEndScreen(state, pictures, window);
}

} // namespace equilo
