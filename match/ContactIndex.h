// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the contact pass looks for what a subject may meet: a grid of the
// obstacles, built once per level, and a grid of the subjects, kept up to date
// as they move. The grids only narrow the search; the pass still tests every
// candidate itself, in ascending index order, exactly as a scan of all of
// them would.

#include "world/BoxGrid.h"
#include "world/GridShape.h"
#include "world/MatchState.h"

#include <cstdint>
#include <vector>

namespace equilo {

// A subject's or obstacle's whole-pixel box as the contact pass sees it.
struct PixelBox {
    std::int32_t left, top, right, bottom;
};

PixelBox boxOf(const Subject &p);

// Only a box with left < right and top < bottom can be met: the contact test
// wants an edge strictly between the other box's edges.
inline bool canBeMet(const PixelBox &b) { return b.left < b.right && b.top < b.bottom; }

// The query of a box of the moving subject covers both its edges on each
// axis, in whichever order they lie (a wrapped-around box is inverted).
CellSpan querySpan(const GridShape &shape, const PixelBox &box);

class ObstacleGrid {
public:
    void build(const std::vector<Obstacle> &buildings, int count, const GridShape &shape);

    // Fills out with the indices above `after` of the obstacles that may meet
    // box, ascending and without repeats. False when the box covers too much
    // of the grid: then every index above `after` is a candidate.
    bool candidates(const PixelBox &box, int after, std::vector<int> &out) const;

private:
    BoxGrid grid_;
};

class SubjectGrid {
public:
    void reset(const GridShape &shape, int count);
    int size() const { return int(placed_.size()); }

    // Files subject i under the cells of its current box.
    void place(int i, const Subject &p);

    // As ObstacleGrid::candidates, leaving out the subject `self`.
    bool candidates(const PixelBox &box, int after, int self, std::vector<int> &out) const;

private:
    void remove(int i);

    GridShape shape_;
    std::vector<std::vector<std::int32_t>> cells_;
    std::vector<std::int32_t> large_; // boxes over too many cells, always candidates
    // Where each subject is filed; an empty span with inLarge_ false: nowhere
    // (its box cannot be met).
    std::vector<CellSpan> placed_;
    std::vector<bool> inLarge_;
    // The last query's answer, kept while no subject is filed anew.
    struct LastQuery {
        bool valid = false;
        CellSpan span;
        int self = -1;
        int after = -1;
        std::vector<int> found;
    };
    mutable LastQuery lastQuery_;
};

class ContactIndex {
public:
    // Brings both grids up to date with the state: the obstacle grid is
    // rebuilt when the level's obstacles or area are not the ones it was
    // built for, and every subject is filed under its current box.
    void refresh(const MatchState &state);

    // The level was replaced or edited: the next refresh rebuilds everything.
    void forgetLevel() { built_ = false; }

    void placeSubject(const MatchState &state, int i)
    {
        subjects.place(i, state.level.persons[std::size_t(i)]);
    }

    ObstacleGrid obstacles;
    SubjectGrid subjects;
    std::vector<int> scratch; // candidates of the current query

private:
    bool built_ = false;
    const Obstacle *buildingData_ = nullptr;
    int buildingCount_ = 0;
    std::int32_t areaLeft_ = 0, areaTop_ = 0, areaRight_ = 0, areaBottom_ = 0;
};

} // namespace equilo
