// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The replay of a match as it is played: begun with the run, given the
// level once it is obtained, each command the match took with the tick it
// went before, and closed with what the run claimed. The last one finished
// stays until the next run begins.

#include "match/MatchCommand.h"
#include "world/MatchState.h"
#include "world/ReplayFile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace equilo {

class MatchRecorder {
public:
    // A new run: the last replay is forgotten and nothing is recorded
    // until begin.
    void forget();
    // The match starts at zoom startZoom.
    void begin(std::int32_t startZoom);
    bool recording() const { return recording_.has_value(); }
    // Its level: the random town of seed, or a level file's bytes read
    // with seed.
    void levelIsRandomTown(std::int64_t seed);
    void levelIsFile(std::int64_t seed, std::string bytes);
    // The match cannot be kept (its level is beyond what a replay embeds):
    // nothing of this run is recorded.
    void abandon();
    // Requests made before the level was there (or left over from the run
    // before) act at the first tick, exactly as commands just before it.
    void notePendingRequests(const MatchState &state);
    // A command the match took before tick (1: the first).
    void note(MatchCommand command, std::int64_t tick);
    // The run's close: the replay with what the run claimed, unless it
    // played more ticks than a replay holds or began at a zoom no replay
    // stores.
    void finish(const MatchState &state, std::int64_t ticks, bool leftWithEsc, std::int64_t elapsedMs);
    // What finish would keep with the match's score, the recording left as
    // it is: a match that is over is known before its run closes.
    std::optional<Replay> closed(const MatchState &state, std::int64_t ticks, bool leftWithEsc,
                                 std::int64_t elapsedMs, std::int32_t score) const;
    // The replay of the last run closed, everything but the player's name.
    const std::optional<Replay> &lastReplay() const { return lastReplay_; }

private:
    std::optional<Replay> recording_;
    std::optional<Replay> lastReplay_;
};

} // namespace equilo
