// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A replay's keys as its text holds them: one line for each tick with keys,
// the ticks since the previous such line and the keys' codes.

#include "world/ReplayFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace equilo {

struct KeyLine {
    std::int64_t delta = 0;
    std::vector<int> codes;

    bool operator==(const KeyLine &) const = default;
};

// "DELTA CODE CODE ...".
std::string keyLineText(const KeyLine &line);

// The lines of keys sorted by tick.
std::vector<KeyLine> groupKeys(const std::vector<ReplayKey> &keys);

} // namespace equilo
