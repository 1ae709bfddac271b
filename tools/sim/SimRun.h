// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One headless match: the game window's core driven by a virtual clock, a
// key script and a toolkit that answers every box at once.

#include "KeyScript.h"
#include "SimOptions.h"

#include <cstdint>
#include <ostream>

namespace equilo::sim {

constexpr int kExitPlayed = 0;
constexpr int kExitNoLevel = 1;
constexpr int kExitOutputFailed = 1;
constexpr int kExitUsage = 64;

// Plays the match; trace and final lines go to out, boxes and errors to err.
// Returns the exit status.
int runMatch(const SimOptions &options, const std::vector<ScriptedKey> &keys, std::int64_t seed,
             std::ostream &out, std::ostream &err);

} // namespace equilo::sim
