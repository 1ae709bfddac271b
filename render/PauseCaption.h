// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The caption of a paused match, drawn onto the window over the middle of the
// world view. Copying the view to the window again removes it.

#include "platform/Surface.h"
#include "world/MatchState.h"

namespace equilo {

// A dark board with "Пауза" on it, inside the view rectangle.
void drawPauseCaption(const MatchState &state, Surface &window);

} // namespace equilo
