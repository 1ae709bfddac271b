// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the contact pass looks for what a subject may meet: a grid of the
// obstacles, built once per level, and a grid of the subjects, kept up to date
// as they move. The grids only narrow the search; the pass still tests every
// candidate itself, in ascending index order, exactly as a scan of all of
// them would. The index also counts the contact tests the passes make: the
// work of the rules, which a check of a replay bounds.

#include "match/CellMerge.h"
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

// How the contact pass walks obstacles (filed by their indices) and
// subjects (filed with their boxes).
struct FiledIndex {
    static std::int32_t of(std::int32_t k) { return k; }
};

class ObstacleGrid {
public:
    using Merge = CellMerge<std::int32_t, FiledIndex>;

    void build(const std::vector<Obstacle> &obstacles, int count, const GridShape &shape);

    // So few obstacles that testing them all costs less than a walk of the
    // grid: every index is a candidate.
    bool few() const { return few_; }
    int size() const { return count_; }

    // Makes merge walk the obstacles filed where a box over span may meet
    // them, from the first above `after` on. False when the span covers too
    // much of the grid: then every obstacle is a candidate.
    bool enterCells(const CellSpan &span, std::int32_t after, Merge &merge) const;
    CellSpan spanOf(const PixelBox &box) const { return querySpan(shape_, box); }

private:
    static constexpr int kFewObstacles = 8;
    GridShape shape_;
    std::vector<std::size_t> cellStart_; // cell c holds items_[cellStart_[c] .. cellStart_[c+1])
    std::vector<std::int32_t> items_;    // ascending within each cell
    std::vector<std::int32_t> large_;    // ascending: boxes over too many cells, always candidates
    bool few_ = true;
    int count_ = 0;
};

// A subject whose box covers at most two columns and two rows of cells (as
// every subject of a town does: cells are at least a subject wide) is filed
// once, under its top-left cell, with its box; a walk of a span looks in
// that span widened by one cell to the left and up, and meets each such
// subject once. A larger subject is filed under every cell it covers, and
// one over too many cells is always a candidate. Every list is kept
// ascending by index, as the contact pass walks them in that order.
class SubjectGrid {
public:
    // A subject in play as it is filed, with its box.
    struct Filed {
        std::int32_t index;
        PixelBox box;
    };
    struct FiledSubject {
        static std::int32_t of(const Filed &e) { return e.index; }
    };
    using Merge = CellMerge<Filed, FiledSubject>;

    void reset(const GridShape &shape, int count);
    int size() const { return int(filings_.size()); }

    // Files subject i by its current box, with that box; a subject out of
    // play is filed nowhere, as no one can meet it.
    void place(int i, const Subject &p);

    // Makes merge walk the subjects in play filed where a box over span may
    // meet them, from the first above `after` on (self among them: the
    // walker skips it). False when the span covers too much of the grid:
    // then every subject is a candidate.
    bool enterCells(const CellSpan &span, std::int32_t after, Merge &merge) const;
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
    // Calls visit(list) for every list subject i is filed in by f.
    template <typename Visit>
    void forEachList(const Filing &f, Visit visit);

    GridShape shape_;
    std::vector<std::vector<Filed>> anchored_;
    std::vector<std::vector<Filed>> spread_;
    int spreadCount_ = 0;
    std::vector<Filed> large_; // boxes over too many cells, always candidates
    std::vector<Filing> filings_;
    // Each subject's box, and whether it can be met at all (in play, with
    // left < right and top < bottom).
    std::vector<PixelBox> boxes_;
    std::vector<bool> metable_;
};

// The subjects near one moving subject during its contact pass, in which
// no one else moves: its cells are entered once for the cells its box
// covers and walked on after each contact; entered anew only when a step
// takes the box into other cells. Each candidate tested adds one to tests.
class NearbySubjects {
public:
    NearbySubjects(const SubjectGrid &grid, int self, SubjectGrid::Merge &merge, std::uint64_t &tests)
        : grid_(grid), self_(self), merge_(merge), tests_(tests)
    {
        merge_.restart(self);
    }

    // The lowest index above `after`, other than self, of a subject in play
    // that may meet box and whose box passes meets(const PixelBox &): the
    // contact a visit of every subject in ascending order finds first. -1
    // when there is none. `after` never decreases from one call to the next.
    // metBox() is then the box that subject is filed with, where it stands:
    // no one else moves during the pass. meets may be asked of several
    // candidates at once, and of some below `after`.
    template <typename Meets>
    int firstMet(const PixelBox &box, int after, Meets meets)
    {
        const CellSpan span = grid_.spanOf(box);
        if (!entered_ || span != span_) {
            entered_ = true;
            span_ = span;
            everyone_ = !grid_.enterCells(span, after, merge_);
        }
        if (everyone_) {
            for (int k = after + 1; k < grid_.size(); ++k)
                if (k != self_ && grid_.filed(k)) {
                    ++tests_;
                    if (meets(grid_.filedBox(k))) {
                        metBox_ = grid_.filedBox(k);
                        return k;
                    }
                }
            return -1;
        }
        const SubjectGrid::Filed *met = merge_.firstMet(
            after, [&meets](const SubjectGrid::Filed &e) { return meets(e.box); }, tests_);
        if (!met)
            return -1;
        metBox_ = met->box;
        return met->index;
    }
    const PixelBox &metBox() const { return metBox_; }

private:
    const SubjectGrid &grid_;
    const int self_;
    SubjectGrid::Merge &merge_;
    std::uint64_t &tests_;
    bool entered_ = false;
    bool everyone_ = false; // the span covers too much: every subject is a candidate
    CellSpan span_;
    PixelBox metBox_{};
};

// The obstacles near one moving subject during its contact pass, walked as
// NearbySubjects walks the subjects.
class NearbyObstacles {
public:
    NearbyObstacles(const ObstacleGrid &grid, ObstacleGrid::Merge &merge, std::uint64_t &tests)
        : grid_(grid), merge_(merge), tests_(tests)
    {
        merge_.restart(-1);
    }

    // The lowest index above `after` of an obstacle that may meet box and
    // passes meets(int index), or -1; `after` never decreases. meets may be
    // asked of several candidates at once, and of some below `after`.
    template <typename Meets>
    int firstMet(const PixelBox &box, int after, Meets meets)
    {
        if (!grid_.few()) {
            const CellSpan span = grid_.spanOf(box);
            if (!entered_ || span != span_) {
                entered_ = true;
                span_ = span;
                everyone_ = !grid_.enterCells(span, after, merge_);
            }
        }
        if (grid_.few() || everyone_) {
            for (int k = after + 1; k < grid_.size(); ++k) {
                ++tests_;
                if (meets(k))
                    return k;
            }
            return -1;
        }
        const std::int32_t *met = merge_.firstMet(
            after, [&meets](std::int32_t k) { return meets(k); }, tests_);
        return met ? *met : -1;
    }

private:
    const ObstacleGrid &grid_;
    ObstacleGrid::Merge &merge_;
    std::uint64_t &tests_;
    bool entered_ = false;
    bool everyone_ = false;
    CellSpan span_;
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

    // The contact tests made since the count was last started: every box a
    // moving subject's was tested against (another subject's, an obstacle's,
    // and once a pass the playing area's edges).
    std::uint64_t testsMade() const { return tests_; }
    void countTests(std::uint64_t tests) { tests_ += tests; }
    // Starts the count again from 0, with a limit: once the count is beyond
    // it, a contact pass tests nothing and leaves its subject where its move
    // took it. The match then no longer follows the rules; whoever sets a
    // limit stops the match as soon as it is passed (the check of a
    // replay). No limit unless one is set.
    void startCount(std::uint64_t limit = kNoTestLimit)
    {
        tests_ = 0;
        limit_ = limit;
    }
    bool beyondLimit() const { return tests_ > limit_; }
    static constexpr std::uint64_t kNoTestLimit = ~std::uint64_t(0);

    ObstacleGrid obstacles;
    SubjectGrid subjects;
    // The walks' own state, kept for the next pass.
    ObstacleGrid::Merge obstacleWalk;
    SubjectGrid::Merge subjectWalk;
    std::vector<int> caught; // caught during the current pass, filed again after it

private:
    bool built_ = false;
    const Obstacle *buildingData_ = nullptr;
    int obstacleCount_ = 0;
    std::int32_t areaLeft_ = 0, areaTop_ = 0, areaRight_ = 0, areaBottom_ = 0;
    std::uint64_t tests_ = 0;
    std::uint64_t limit_ = kNoTestLimit;
};

} // namespace equilo
