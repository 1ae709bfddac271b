// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The decorations and obstacles of a level filed by place, so that a full
// redraw of the view only visits those that can touch it. Built for one
// level's arrays; valid while they stay as they are (a match never edits
// them; the editor redraws without it).

#include "world/BoxGrid.h"
#include "world/MatchState.h"

#include <cstdint>
#include <vector>

namespace equilo {

class WorldDrawIndex {
public:
    // Builds the grids unless they were built for these very arrays.
    void prepare(const MatchState &state);
    // The level was replaced: the next prepare builds afresh.
    void forget() { built_ = false; }

    // Fill out with the indices, ascending, of the decorations (obstacles)
    // that may be visible on the current page at the current zoom; every
    // visible one is among them. False when the grid cannot narrow the
    // search (absurd zoom or page): then every index is a candidate.
    bool decorCandidates(const MatchState &state, std::vector<int> &out) const;
    bool buildingCandidates(const MatchState &state, std::vector<int> &out) const;

private:
    bool candidates(const BoxGrid &filed, const MatchState &state, std::vector<int> &out) const;

    BoxGrid decors_, buildings_;
    bool built_ = false;
    const Decoration *decorData_ = nullptr;
    const Obstacle *buildingData_ = nullptr;
    std::int32_t decorCount_ = 0, obstacleCount_ = 0;
};

} // namespace equilo
