// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One headless match: the game window's core driven by a virtual clock, a
// key script and a toolkit that answers every box at once.

#include "KeyScript.h"
#include "SimOptions.h"

#include "world/ReplayFile.h"
#include "world/ReplayVerdict.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace equilo::sim {

constexpr int kExitPlayed = 0;
constexpr int kExitNoLevel = 1;
constexpr int kExitOutputFailed = 1;
constexpr int kExitReplayRefused = 2; // played, and it does not check out
constexpr int kExitNotAReplay = 3;    // cannot be read, or is no replay
constexpr int kExitReplayDamaged = 4;
constexpr int kExitReplayVersion = 5; // another format or rules version
constexpr int kExitUsage = 64;

// The replay side of a run: the replay to play instead of the options'
// level and keys (with the path it came from, for messages), where the
// verdict of its check goes (the match is played once, and judged as a
// check judges it), and where the run's own recording goes.
struct SimReplay {
    const Replay *play = nullptr;
    std::string path;
    std::optional<ReplayVerdict> *verdict = nullptr;
    std::optional<Replay> *recorded = nullptr;
};

// Plays the match; trace and final lines go to out, boxes and errors to err.
// Returns the exit status.
int runMatch(const SimOptions &options, const std::vector<ScriptedKey> &keys, std::int64_t seed,
             std::ostream &out, std::ostream &err, const SimReplay &replay = {});

} // namespace equilo::sim
