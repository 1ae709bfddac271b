// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays the game's sound cues. A new cue cuts off the one playing; on a
// machine without sound it does nothing, quietly.

#include <string_view>

namespace equilo {

class CuePlayer {
public:
    virtual ~CuePlayer() = default;
    // Starts the cue by its lower-case name ("boom", "turn", "capture", "dog",
    // "victory", "login") and returns at once.
    virtual void play(std::string_view name) = 0;
    // True once the player knows that nothing can be heard on this machine
    // (no sound device); false while a cue may still sound.
    virtual bool deviceMissing() const { return false; }
};

} // namespace equilo
