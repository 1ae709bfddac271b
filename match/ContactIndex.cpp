// SPDX-License-Identifier: GPL-3.0-or-later
#include "match/ContactIndex.h"

#include <algorithm>

namespace equilo {

namespace {

// Pixel margin around the playing area that the subject grid still divides
// finely; subjects farther out share the border cells.
constexpr std::int64_t kSubjectMargin = 64;
constexpr int kObstacleCellShift = 6; // cells of at least 64 pixels
constexpr int kSubjectCellShift = 5;  // cells of at least 32 pixels (one subject)

// Takes the edges as they stand, where querySpan sorts them. That works because both callers file
// only boxes that pass canBeMet, so left < right and top < bottom already hold.
CellSpan itemSpan(const GridShape &shape, const PixelBox &b)
{
    return shape.span(b.left, b.top, b.right, b.bottom);
}

} // namespace

// ---- obstacles --------------------------------------------------------------

void ObstacleGrid::build(const std::vector<Obstacle> &obstacles, int count, const GridShape &shape)
{
    // When few_ is set, NearbyObstacles tests every index and never enters the grid, though the
    // grid is still filled.
    few_ = count <= kFewObstacles;
    count_ = count;
    shape_ = shape;
    // One entry more than there are cells, so that cellStart_[c + 1] also exists for the last cell
    // and closes its block.
    cellStart_.assign(std::size_t(shape.cellCount()) + 1, 0);
    items_.clear();
    large_.clear();
    // Twice over the obstacles: the count of each cell, then its items, so
    // that each cell's items come out ascending and in one block.
    auto forEachFiled = [&](auto file) {
        for (int k = 0; k < count; ++k) {
            const Obstacle &b = obstacles[std::size_t(k)];
            const PixelBox box{b.left, b.top, b.right, b.bottom};
            if (!canBeMet(box))
                continue;
            const CellSpan s = itemSpan(shape_, box);
            // A box over too many cells is not copied into each of them. The largest size_t, which
            // is no cell's index, tells both callbacks below that it belongs in large_.
            if (s.cellCount() > kMaxQueryCells) {
                file(std::size_t(-1), k);
                continue;
            }
            for (int row = s.firstRow; row <= s.lastRow; ++row)
                for (int column = s.firstColumn; column <= s.lastColumn; ++column)
                    file(shape_.cellIndex(column, row), k);
        }
    };
    // The first pass counts cell c in entry c + 1, so that the running sum leaves the start of
    // cell c in entry c. With 2, 0 and 3 items in three cells, the entries 0, 2, 0, 3 become 0, 2,
    // 2, 5: cell 1 is empty and items_ needs 5 places.
    forEachFiled([&](std::size_t cell, int) {
        if (cell != std::size_t(-1))
            ++cellStart_[cell + 1];
    });
    for (std::size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    items_.resize(cellStart_.back());
    // The next free place in each cell. It is a copy because the fill advances it, while
    // cellStart_ must keep the starts; the last entry is left out, as it is the total and not a
    // cell.
    std::vector<std::size_t> next(cellStart_.begin(), cellStart_.end() - 1);
    forEachFiled([&](std::size_t cell, int k) {
        if (cell == std::size_t(-1))
            large_.push_back(k);
        else
            items_[next[cell]++] = k;
    });
}

// An obstacle that covers several cells of span is in the list of each of them. When the result is
// false, merge has not been touched, so the caller must not walk it for this span.
bool ObstacleGrid::enterCells(const CellSpan &span, std::int32_t after, Merge &merge) const
{
    if (span.cellCount() > kMaxQueryCells)
        return false;
    const std::int32_t *const items = items_.data();
    merge.enter(after, [&](auto visit) {
        for (int row = span.firstRow; row <= span.lastRow; ++row)
            for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
                const std::size_t cell = shape_.cellIndex(column, row);
                visit(cell, items + cellStart_[cell], items + cellStart_[cell + 1]);
            }
        // Obstacles in large_ are in no cell, so every walk must include them. The key is above
        // every cell index and so cannot clash with a cell's list.
        visit(cellStart_.size(), large_.data(), large_.data() + large_.size());
    });
    return true;
}

// ---- subjects ---------------------------------------------------------------

namespace {

using Filed = SubjectGrid::Filed;

// The entry of subject i, or the place where it belongs when it is not in the list. The binary
// search needs the list ascending by index; place() relies on both outcomes, the first to erase or
// update and the second to insert.
std::vector<Filed>::iterator entryOf(std::vector<Filed> &list, std::int32_t i)
{
    return std::lower_bound(list.begin(), list.end(), i,
                            [](const Filed &e, std::int32_t k) { return e.index < k; });
}

} // namespace

// Afterwards every subject counts as filed nowhere with an empty box, so each must go through
// place() before a walk can find it.
void SubjectGrid::reset(const GridShape &shape, int count)
{
    shape_ = shape;
    anchored_.assign(std::size_t(shape.cellCount()), {});
    spread_.assign(std::size_t(shape.cellCount()), {});
    spreadCount_ = 0;
    large_.clear();
    filings_.assign(std::size_t(count), Filing{});
    boxes_.assign(std::size_t(count), PixelBox{});
    metable_.assign(std::size_t(count), false);
}

SubjectGrid::Filing SubjectGrid::filingOf(const PixelBox &b, bool metable) const
{
    Filing f;
    if (!metable)
        return f;
    f.span = itemSpan(shape_, b);
    // A difference of 1 means two columns or rows. Columns 4 to 5 in row 7 give one entry, under
    // column 4, row 7; columns 4 to 6 are three, so that subject is spread or large.
    if (f.span.lastColumn - f.span.firstColumn <= 1 && f.span.lastRow - f.span.firstRow <= 1)
        f.way = Way::Anchored;
    else if (f.span.cellCount() <= kMaxQueryCells)
        f.way = Way::Spread;
    else
        f.way = Way::Large;
    return f;
}

// The lists are passed by reference so that place() can change them. The filing's span must come
// from the present shape_, or it would lead to other cells.
template <typename Visit>
void SubjectGrid::forEachList(const Filing &f, Visit visit)
{
    switch (f.way) {
    case Way::Nowhere: break;
    case Way::Anchored: visit(anchored_[shape_.cellIndex(f.span.firstColumn, f.span.firstRow)]); break;
    case Way::Spread:
        for (int row = f.span.firstRow; row <= f.span.lastRow; ++row)
            for (int column = f.span.firstColumn; column <= f.span.lastColumn; ++column)
                visit(spread_[shape_.cellIndex(column, row)]);
        break;
    case Way::Large: visit(large_); break;
    }
}

// enterCells gives a walk raw pointers into these lists, and an insert or erase can invalidate
// them. A subject must therefore not be filed anew while a walk is still to go on.
void SubjectGrid::place(int i, const Subject &p)
{
    const PixelBox b = boxOf(p);
    const bool metable = p.active && canBeMet(b);
    // Most subjects are placed again where they were (a tick's refresh).
    const PixelBox &was = boxes_[std::size_t(i)];
    // metable is compared as well as the box, since a subject can go out of play without moving,
    // and its entries must then go.
    if (metable == metable_[std::size_t(i)] && b.left == was.left && b.top == was.top &&
        b.right == was.right && b.bottom == was.bottom)
        return;
    const Filing f = filingOf(b, metable);
    boxes_[std::size_t(i)] = b;
    metable_[std::size_t(i)] = metable;
    Filing &filed = filings_[std::size_t(i)];
    if (f.sameCells(filed)) {
        // Under the same cells: only their copies of the box change.
        filed.span = f.span;
        // The order of a list depends on the index alone, so the box can be overwritten in place.
        // For a subject filed nowhere, no list is visited.
        forEachList(f, [&](std::vector<Filed> &list) { entryOf(list, i)->box = b; });
        return;
    }
    // The old filing is the only record of which lists hold the subject, so its entries are
    // removed before filed is overwritten.
    forEachList(filed, [&](std::vector<Filed> &list) { list.erase(entryOf(list, i)); });
    spreadCount_ -= filed.way == Way::Spread;
    filed = f;
    forEachList(f, [&](std::vector<Filed> &list) { list.insert(entryOf(list, i), Filed{i, b}); });
    // Counts subjects, not their entries. While it is 0, enterCells skips the spread lists
    // altogether.
    spreadCount_ += f.way == Way::Spread;
}

bool SubjectGrid::enterCells(const CellSpan &span, std::int32_t after, Merge &merge) const
{
    if (span.cellCount() > kMaxQueryCells)
        return false;
    // An anchored subject that shares a cell with span has its top-left cell
    // at most one column left of the span and one row above it.
    const int firstColumn = std::max(span.firstColumn - 1, 0);
    const int firstRow = std::max(span.firstRow - 1, 0);
    // Keeps the keys of the three kinds of list apart. With 100 cells, cell 7 has key 7 for its
    // anchored list and 107 for its spread list, and large_ has key 200.
    const std::size_t cells = anchored_.size();
    merge.enter(after, [&](auto visit) {
        const auto list = [&visit](std::size_t key, const std::vector<Filed> &entries) {
            visit(key, entries.data(), entries.data() + entries.size());
        };
        // For a span of columns 5 to 6 this looks in 4 to 6, and so finds a subject over columns 4
        // and 5, which is filed under 4 only. It may also bring up subjects that do not reach the
        // span; the contact test rejects those.
        for (int row = firstRow; row <= span.lastRow; ++row)
            for (int column = firstColumn; column <= span.lastColumn; ++column) {
                const std::size_t cell = shape_.cellIndex(column, row);
                list(cell, anchored_[cell]);
            }
        if (spreadCount_ > 0)
            for (int row = span.firstRow; row <= span.lastRow; ++row)
                for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
                    const std::size_t cell = shape_.cellIndex(column, row);
                    list(cells + cell, spread_[cell]);
                }
        list(2 * cells, large_);
    });
    return true;
}

// ---- both -------------------------------------------------------------------

void ContactIndex::refresh(const MatchState &state)
{
    const int obstacleTotal = int(state.level.obstacles().size());
    const int subjectTotal = int(state.level.subjects().size());
    // Compares where the obstacles are stored and how many there are, not their contents. After an
    // edit in place, forgetLevel() must be called, or the old grid stays in use.
    const bool sameLevel = built_ && buildingData_ == state.level.obstacleStorage.data() &&
                           obstacleCount_ == obstacleTotal && areaLeft_ == state.level.areaLeft &&
                           areaTop_ == state.level.areaTop && areaRight_ == state.level.areaRight &&
                           areaBottom_ == state.level.areaBottom;
    if (!sameLevel) {
        // The obstacles' grid spans the obstacles and the area, but not far
        // beyond the area: a few remote obstacles must not coarsen the cells
        // where the subjects play.
        const std::int64_t reach = std::max<std::int64_t>(
                                       std::int64_t(state.level.areaRight) - state.level.areaLeft,
                                       std::int64_t(state.level.areaBottom) - state.level.areaTop) +
                                   4096;
        std::int64_t left = state.level.areaLeft, top = state.level.areaTop;
        std::int64_t right = state.level.areaRight, bottom = state.level.areaBottom;
        for (int k = 0; k < obstacleTotal; ++k) {
            const Obstacle &b = state.level.obstacleStorage[std::size_t(k)];
            left = std::min<std::int64_t>(left, b.left);
            top = std::min<std::int64_t>(top, b.top);
            right = std::max<std::int64_t>(right, b.right);
            bottom = std::max<std::int64_t>(bottom, b.bottom);
        }
        // With an area from 0 to 1000 across and 800 high, reach is 5096, so an obstacle whose
        // left edge is at -20000 widens the grid only to -5096.
        left = std::max(left, state.level.areaLeft - reach);
        top = std::max(top, state.level.areaTop - reach);
        right = std::min(right, state.level.areaRight + reach);
        bottom = std::min(bottom, state.level.areaBottom + reach);
        obstacles.build(
            state.level.obstacleStorage, obstacleTotal,
            GridShape(left, top, right, bottom, std::max(obstacleTotal, 64), kObstacleCellShift));

        built_ = true;
        buildingData_ = state.level.obstacleStorage.data();
        obstacleCount_ = obstacleTotal;
        areaLeft_ = state.level.areaLeft;
        areaTop_ = state.level.areaTop;
        areaRight_ = state.level.areaRight;
        areaBottom_ = state.level.areaBottom;
        // Leaves a size of 0, so that the check below lays out the subjects' grid for the new area
        // even when the number of subjects is the same.
        subjects.reset({}, 0);
    }
    if (subjects.size() != subjectTotal) {
        subjects.reset(GridShape(std::int64_t(state.level.areaLeft) - kSubjectMargin,
                                 std::int64_t(state.level.areaTop) - kSubjectMargin,
                                 std::int64_t(state.level.areaRight) + kSubjectMargin,
                                 std::int64_t(state.level.areaBottom) + kSubjectMargin,
                                 std::max(2 * subjectTotal, 64), kSubjectCellShift),
                       subjectTotal);
    }
    // Also runs when both grids were kept; place() then returns early for each subject whose box
    // and state of play are unchanged.
    for (int i = 0; i < subjectTotal; ++i)
        placeSubject(state, i);
}

} // namespace equilo
