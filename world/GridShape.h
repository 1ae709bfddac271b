// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cells of a uniform grid over a rectangle of world pixels. Positions
// beyond the rectangle fall into its border cells, so any two boxes that share
// a point also share a cell, wherever they are: a grid query never misses.

#include <algorithm>
#include <cstdint>

namespace equilo {

// Inclusive column and row ranges.
struct CellSpan {
    int firstColumn = 0, lastColumn = -1;
    int firstRow = 0, lastRow = -1;

    bool empty() const { return lastColumn < firstColumn || lastRow < firstRow; }
    std::int64_t cellCount() const
    {
        return empty() ? 0 : std::int64_t(lastColumn - firstColumn + 1) * (lastRow - firstRow + 1);
    }
    bool operator==(const CellSpan &) const = default;
};

class GridShape {
public:
    // One cell.
    GridShape() = default;

    // Cells of a power-of-two side, at least 2^minShift pixels, few enough
    // that there are about maxCells of them or fewer.
    GridShape(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
              std::int64_t maxCells, int minShift)
        : originX_(left), originY_(top), shift_(minShift)
    {
        const std::int64_t width = std::max<std::int64_t>(right - left, 1);
        const std::int64_t height = std::max<std::int64_t>(bottom - top, 1);
        maxCells = std::max<std::int64_t>(maxCells, 1);
        while (((width >> shift_) + 1) * ((height >> shift_) + 1) > maxCells && shift_ < 40)
            ++shift_;
        columns_ = int((width >> shift_) + 1);
        rows_ = int((height >> shift_) + 1);
    }

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    std::int64_t cellCount() const { return std::int64_t(columns_) * rows_; }
    std::size_t cellIndex(int column, int row) const
    {
        return std::size_t(row) * std::size_t(columns_) + std::size_t(column);
    }

    // The cells that the box [left, right] x [top, bottom] meets (ends
    // included, left <= right and top <= bottom).
    CellSpan span(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const
    {
        return {column(left), column(right), row(top), row(bottom)};
    }

private:
    int column(std::int64_t x) const
    {
        return int(std::clamp<std::int64_t>((x - originX_) >> shift_, 0, columns_ - 1));
    }
    int row(std::int64_t y) const
    {
        return int(std::clamp<std::int64_t>((y - originY_) >> shift_, 0, rows_ - 1));
    }

    std::int64_t originX_ = 0, originY_ = 0;
    int shift_ = 0;
    int columns_ = 1, rows_ = 1;
};

} // namespace equilo
