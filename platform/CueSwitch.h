// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mute in front of a cue player: while muted, cues are dropped before they
// reach the player, so the player itself knows nothing of it.

#include "platform/CuePlayer.h"

#include <atomic>

namespace equilo {

class CueSwitch : public CuePlayer {
public:
    // `player` may be null: nothing is ever heard then.
    explicit CueSwitch(CuePlayer *player) : player_(player) {}

    void play(std::string_view name) override
    {
        if (player_ && !muted_.load())
            player_->play(name);
    }

    bool deviceMissing() const override { return player_ && player_->deviceMissing(); }

    void setMuted(bool muted) { muted_.store(muted); }
    bool muted() const { return muted_.load(); }

private:
    CuePlayer *player_;
    std::atomic<bool> muted_{false};
};

} // namespace equilo
