// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is kept of each town (known by its LevelIdentity) for each player: the
// local store and the club both keep these figures, the campaign window and
// the per-level table show them.

#include "championship/LevelIdentity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace equilo {

// One player's figures on one town.
struct LevelFigures {
    bool won = false;
    std::int32_t bestScore = 0;                   // the best victory's score; 0 before the first
    std::optional<std::int64_t> shortestWinTicks; // the fastest victory, in ticks of 100 ms
    std::int32_t tries = 0;                       // matches played on it to any end

    friend bool operator==(const LevelFigures &, const LevelFigures &) = default;
};

// The player's figures on the towns he has played.
struct LevelProgressEntry {
    LevelIdentity level;
    LevelFigures figures;

    friend bool operator==(const LevelProgressEntry &, const LevelProgressEntry &) = default;
};

// A town's table: best first (higher best score, then the shorter win, then
// the login), players who never won it after those who did.
struct LevelTableRow {
    std::string login;
    LevelFigures figures;

    friend bool operator==(const LevelTableRow &, const LevelTableRow &) = default;
};

struct LevelTable {
    LevelIdentity level;
    std::vector<LevelTableRow> rows; // at most the rows asked for
    std::int64_t players = 0;        // everybody who played the town

    friend bool operator==(const LevelTable &, const LevelTable &) = default;
};

} // namespace equilo
