// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A replay played back in a run: taken at the run's start from the one set
// for the next runs, its commands handed out tick by tick, and the player's
// zoom kept aside until the close.

#include "match/MatchCommand.h"
#include "world/MatchState.h"
#include "world/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace equilo {

class ReplayPlayback {
public:
    // The next runs play this replay back (null: normal runs). It must
    // outlive them.
    void setNext(const Replay *replay) { next_ = replay; }
    // A run's start: takes the next replay, if any, and is then true. The
    // recorded match began at its own zoom with no request pending; the
    // player's zoom and requests are kept for the close.
    bool start(MatchState &state);
    // The run's close: the player's zoom and requests come back.
    void finish(MatchState &state);

    // The replay of the run, until its close; null outside a playback.
    const Replay *replay() const { return current_; }
    bool active() const { return current_ != nullptr; }
    // The current (or last) run is a playback.
    bool playedBack() const { return playedBack_; }

    // The replay's commands due before tick are handed out once: true the
    // first time this is asked for that tick.
    bool keysDueFor(std::int64_t tick);
    // The next command due before tick, past the codes no match takes;
    // nothing when none is left for it.
    std::optional<MatchCommand> nextCommand(std::int64_t tick);
    // Every recorded tick has run and no command is left for a tick after
    // them (keys after the last tick, before a close that was no Esc).
    bool exhausted(std::int64_t ticksPlayed) const;

private:
    const Replay *next_ = nullptr;
    const Replay *current_ = nullptr;
    bool playedBack_ = false;
    std::size_t nextKey_ = 0;
    std::int64_t keysDeliveredFor_ = 0; // the tick whose keys went last
    std::int32_t zoomBefore_ = 2;
    bool zoomOutRequestBefore_ = false;
    bool zoomInRequestBefore_ = false;
};

} // namespace equilo
