// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fixed set of boxes filed under the cells of a uniform grid, for finding
// the few that may meet a given box. Candidates come out in ascending index,
// without repeats: callers that must visit boxes in index order still do.

#include "platform/Geometry.h"
#include "world/GridShape.h"

#include <cstdint>
#include <vector>

namespace equilo {

// The boxes' ends are included: a box of one pixel has left == right.

// When a query meets more cells than this, visiting everything is cheaper
// (it only happens for absurd boxes or a very distant view).
constexpr std::int64_t kMaxQueryCells = 256;

class BoxGrid {
public:
    // Files the boxes 0..count-1; boxOf(k, box) gives box k and returns false
    // for a box that is never a candidate.
    template <typename BoxOf>
    void build(int count, const GridShape &shape, BoxOf boxOf)
    {
        shape_ = shape;
        cellStart_.assign(std::size_t(shape.cellCount()) + 1, 0);
        items_.clear();
        large_.clear();
        auto forEachFiled = [&](auto file) {
            Rect box{};
            for (int k = 0; k < count; ++k) {
                if (!boxOf(k, box))
                    continue;
                const CellSpan s = shape_.span(box.left, box.top, box.right, box.bottom);
                if (s.cellCount() > kMaxQueryCells) {
                    file(std::size_t(-1), k);
                    continue;
                }
                for (int row = s.firstRow; row <= s.lastRow; ++row)
                    for (int column = s.firstColumn; column <= s.lastColumn; ++column)
                        file(shape_.cellIndex(column, row), k);
            }
        };
        forEachFiled([&](std::size_t cell, int) {
            if (cell != std::size_t(-1))
                ++cellStart_[cell + 1];
        });
        for (std::size_t c = 1; c < cellStart_.size(); ++c)
            cellStart_[c] += cellStart_[c - 1];
        items_.resize(cellStart_.back());
        std::vector<std::size_t> next(cellStart_.begin(), cellStart_.end() - 1);
        forEachFiled([&](std::size_t cell, int k) {
            if (cell == std::size_t(-1))
                large_.push_back(k);
            else
                items_[next[cell]++] = k;
        });
    }

    // Fills out with the indices above `after` of the boxes that may meet
    // query, ascending and without repeats. False when the query covers too
    // much of the grid (more than maxCells cells): then every index above
    // `after` is a candidate.
    bool candidates(const Rect &query, int after, std::vector<int> &out,
                    std::int64_t maxCells = kMaxQueryCells) const;

    std::int64_t cellCount() const { return shape_.cellCount(); }

private:
    GridShape shape_;
    std::vector<std::size_t> cellStart_; // cell c holds items_[cellStart_[c] .. cellStart_[c+1])
    std::vector<std::int32_t> items_;    // ascending within each cell
    std::vector<std::int32_t> large_;    // ascending: boxes over too many cells, always candidates
};

// Keeps the indices above `after`, in ascending order without repeats.
void keepAscendingAbove(std::vector<int> &indices, int after);

} // namespace equilo
