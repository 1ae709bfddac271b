// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/BoxGrid.h"

#include <algorithm>

namespace equilo {

// Finds the boxes that may meet a query rectangle: candidates gathers the indices above after from
// the cells it spans and from large_, and keepAscendingAbove sorts them and drops repeats.
void keepAscendingAbove(std::vector<int> &indices, int after)
{
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    indices.erase(indices.begin(), std::upper_bound(indices.begin(), indices.end(), after));
}

bool BoxGrid::candidates(const Rect &query, int after, std::vector<int> &out,
                         std::int64_t maxCells) const
{
    out.clear();
    const CellSpan s = shape_.span(query.left, query.top, query.right, query.bottom);
    // Too many cells is reported as false with out empty, which differs from true with nothing
    // found.
    if (s.cellCount() > maxCells)
        return false;
    for (int row = s.firstRow; row <= s.lastRow; ++row)
        for (int column = s.firstColumn; column <= s.lastColumn; ++column) {
            const std::size_t cell = shape_.cellIndex(column, row);
            const auto first = items_.begin() + std::ptrdiff_t(cellStart_[cell]);
            const auto last = items_.begin() + std::ptrdiff_t(cellStart_[cell + 1]);
            // A binary search, so each cell's items must be ascending. Items 2, 5, 7 with after 2
            // add 5 and 7.
            out.insert(out.end(), std::upper_bound(first, last, after), last);
        }
    out.insert(out.end(), std::upper_bound(large_.begin(), large_.end(), after), large_.end());
    // One cell alone is already in order. Several lists can overlap: 5, 7 and 3, 5 become 3, 5, 7.
    if (s.cellCount() > 1 || !large_.empty())
        keepAscendingAbove(out, after);
    return true;
}

} // namespace equilo
