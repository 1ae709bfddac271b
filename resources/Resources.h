// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's embedded pictures and sounds (":/bitmaps/1000.png",
// ":/form/blast.png", ":/sounds/boom.wav", ...). Linking equilo_resources
// registers them automatically; resourcesPresent() lets a program check.

namespace equilo {

// True when the embedded resources are available in this program.
bool resourcesPresent();

} // namespace equilo
