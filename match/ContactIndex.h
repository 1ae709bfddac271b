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

#include <algorithm>
#include <cstdint>
#include <vector>

namespace equilo {

// A subject's or obstacle's whole-pixel box as the contact pass sees it.
struct PixelBox {
    std::int32_t left, top, right, bottom;
};

inline PixelBox boxOf(const Subject &p)
{
    return {p.currentLeft(), p.currentTop(), p.currentRight(), p.currentBottom()};
}

// Only a box with left < right and top < bottom can be met: the contact test
// wants an edge strictly between the other box's edges.
inline bool canBeMet(const PixelBox &b) { return b.left < b.right && b.top < b.bottom; }

// The query of a box of the moving subject covers both its edges on each
// axis, in whichever order they lie (a wrapped-around box is inverted).
inline CellSpan querySpan(const GridShape &shape, const PixelBox &box)
{
    return shape.span(std::min(box.left, box.right), std::min(box.top, box.bottom),
                      std::max(box.left, box.right), std::max(box.top, box.bottom));
}

class ObstacleGrid {
public:
    void build(const std::vector<Obstacle> &obstacles, int count, const GridShape &shape);

    // Fills out with the indices above `after` of the obstacles that may meet
    // box, ascending and without repeats. False when the box covers too much
    // of the grid, or when there are so few obstacles that testing them all
    // costs less than a query: then every index above `after` is a candidate.
    bool candidates(const PixelBox &box, int after, std::vector<int> &out) const;

private:
    static constexpr int kFewObstacles = 8;
    BoxGrid grid_;
    bool few_ = true;
};

// A subject whose box covers at most two columns and two rows of cells (as
// every subject of a town does: cells are at least a subject wide) is filed
// once, under its top-left cell, with its box; a query of a span looks in
// that span widened by one cell to the left and up, and meets each such
// subject once. A larger subject is filed under every cell it covers, and
// one over too many cells is always a candidate.
class SubjectGrid {
public:
    void reset(const GridShape &shape, int count);
    int size() const { return int(filings_.size()); }

    // Files subject i by its current box, with that box; a subject out of
    // play is filed nowhere, as no one can meet it.
    void place(int i, const Subject &p);

    // A subject in play as it is filed, with its box.
    struct Filed {
        std::int32_t index;
        PixelBox box;
    };

    // Puts at the start of out the subjects in play, other than self, filed
    // where a box over span may meet them, each once, in no particular
    // order, and returns how many; out only grows, so that its entries are
    // not cleared for each gather. -1 when the span covers too much of the
    // grid: then every subject is a candidate.
    int gather(const CellSpan &span, int self, std::vector<Filed> &out) const;
    CellSpan spanOf(const PixelBox &box) const { return querySpan(shape_, box); }

    // Whether subject k is in play with a box that can be met, and that box.
    bool filed(int k) const { return metable_[std::size_t(k)]; }
    const PixelBox &filedBox(int k) const { return boxes_[std::size_t(k)]; }

private:
    enum class Way : std::uint8_t { Nowhere, Anchored, Spread, Large };
    // How a subject is filed: under its span's top-left cell (Anchored),
    // under every cell of its span (Spread), or in large_.
    struct Filing {
        Way way = Way::Nowhere;
        CellSpan span;
        bool sameCells(const Filing &o) const
        {
            if (way != o.way)
                return false;
            if (way == Way::Anchored)
                return span.firstColumn == o.span.firstColumn && span.firstRow == o.span.firstRow;
            return way != Way::Spread || span == o.span;
        }
    };
    Filing filingOf(const PixelBox &b, bool metable) const;
    void remove(int i);

    GridShape shape_;
    // In no particular order: a gather does not need one.
    std::vector<std::vector<Filed>> anchored_;
    std::vector<std::vector<std::int32_t>> spread_;
    int spreadCount_ = 0;
    std::vector<std::int32_t> large_; // boxes over too many cells, always candidates
    std::vector<Filing> filings_;
    // Each subject's box, and whether it can be met at all (in play, with
    // left < right and top < bottom).
    std::vector<PixelBox> boxes_;
    std::vector<bool> metable_;
    // Which spread subjects the current gather has taken: those marked with
    // stamp_.
    mutable std::vector<std::uint32_t> taken_;
    mutable std::uint32_t stamp_ = 0;
};

// The subjects near one moving subject during its contact pass, in which
// no one else moves: gathered once for the cells its box covers, and walked
// on after each contact; gathered anew only when a step takes the box into
// other cells.
class NearbySubjects {
public:
    NearbySubjects(const SubjectGrid &grid, int self, std::vector<SubjectGrid::Filed> &buffer)
        : grid_(grid), self_(self), entries_(buffer)
    {
    }

    // The lowest index above `after`, other than self, of a subject in play
    // that may meet box and whose box passes meets(const PixelBox &): the
    // contact a visit of every subject in ascending order finds first. -1
    // when there is none. `after` never decreases from one call to the next.
    // metBox() is then the box that subject is filed with, where it stands:
    // no one else moves during the pass.
    template <typename Meets>
    int firstMet(const PixelBox &box, int after, Meets meets)
    {
        const CellSpan span = grid_.spanOf(box);
        if (!gathered_ || span != span_) {
            gathered_ = true;
            span_ = span;
            count_ = grid_.gather(span, self_, entries_);
        }
        if (count_ < 0) {
            for (int k = after + 1; k < grid_.size(); ++k)
                if (k != self_ && grid_.filed(k) && meets(grid_.filedBox(k))) {
                    metBox_ = grid_.filedBox(k);
                    return k;
                }
            return -1;
        }
        // Every entry is tested, without a branch on the outcome: a crowd's
        // contacts fall at random, so such branches would mostly guess wrong.
        int first = grid_.size();
        int firstAt = 0;
        const SubjectGrid::Filed *const entries = entries_.data();
        for (int n = 0; n < count_; ++n) {
            const SubjectGrid::Filed &e = entries[n];
            const bool hit = (e.index > after) & (e.index < first) & meets(e.box);
            first = hit ? e.index : first;
            firstAt = hit ? n : firstAt;
        }
        if (first >= grid_.size())
            return -1;
        metBox_ = entries[firstAt].box;
        return first;
    }
    const PixelBox &metBox() const { return metBox_; }

private:
    const SubjectGrid &grid_;
    const int self_;
    std::vector<SubjectGrid::Filed> &entries_;
    bool gathered_ = false;
    int count_ = 0; // entries gathered, or -1: every subject is a candidate
    CellSpan span_;
    PixelBox metBox_{};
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
        subjects.place(i, state.level.subjectStorage[std::size_t(i)]);
    }

    ObstacleGrid obstacles;
    SubjectGrid subjects;
    std::vector<int> scratch;               // candidates of the current obstacle query
    std::vector<SubjectGrid::Filed> nearby; // NearbySubjects' entries

private:
    bool built_ = false;
    const Obstacle *buildingData_ = nullptr;
    int obstacleCount_ = 0;
    std::int32_t areaLeft_ = 0, areaTop_ = 0, areaRight_ = 0, areaBottom_ = 0;
};

} // namespace equilo
