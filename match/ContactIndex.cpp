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

CellSpan itemSpan(const GridShape &shape, const PixelBox &b)
{
    return shape.span(b.left, b.top, b.right, b.bottom);
}

} // namespace

// ---- obstacles --------------------------------------------------------------

void ObstacleGrid::build(const std::vector<Obstacle> &obstacles, int count, const GridShape &shape)
{
    few_ = count <= kFewObstacles;
    grid_.build(count, shape, [&](int k, Rect &box) {
        const Obstacle &b = obstacles[std::size_t(k)];
        box = {b.left, b.top, b.right, b.bottom};
        return canBeMet(PixelBox{b.left, b.top, b.right, b.bottom});
    });
}

bool ObstacleGrid::candidates(const PixelBox &box, int after, std::vector<int> &out) const
{
    if (few_)
        return false;
    return grid_.candidates({std::min(box.left, box.right), std::min(box.top, box.bottom),
                             std::max(box.left, box.right), std::max(box.top, box.bottom)},
                            after, out);
}

// ---- subjects ---------------------------------------------------------------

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
    taken_.assign(std::size_t(count), 0);
    stamp_ = 0;
}

SubjectGrid::Filing SubjectGrid::filingOf(const PixelBox &b, bool metable) const
{
    Filing f;
    if (!metable)
        return f;
    f.span = itemSpan(shape_, b);
    if (f.span.lastColumn - f.span.firstColumn <= 1 && f.span.lastRow - f.span.firstRow <= 1)
        f.way = Way::Anchored;
    else if (f.span.cellCount() <= kMaxQueryCells)
        f.way = Way::Spread;
    else
        f.way = Way::Large;
    return f;
}

void SubjectGrid::remove(int i)
{
    auto drop = [i](auto &list, auto indexOf) {
        for (auto &e : list)
            if (indexOf(e) == i) {
                e = list.back();
                list.pop_back();
                return;
            }
    };
    const Filing &f = filings_[std::size_t(i)];
    switch (f.way) {
    case Way::Nowhere: break;
    case Way::Anchored:
        drop(anchored_[shape_.cellIndex(f.span.firstColumn, f.span.firstRow)],
             [](const Filed &e) { return e.index; });
        break;
    case Way::Spread:
        for (int row = f.span.firstRow; row <= f.span.lastRow; ++row)
            for (int column = f.span.firstColumn; column <= f.span.lastColumn; ++column)
                drop(spread_[shape_.cellIndex(column, row)], [](std::int32_t k) { return k; });
        --spreadCount_;
        break;
    case Way::Large: drop(large_, [](std::int32_t k) { return k; }); break;
    }
    filings_[std::size_t(i)] = Filing{};
}

void SubjectGrid::place(int i, const Subject &p)
{
    const PixelBox b = boxOf(p);
    const bool metable = p.active && canBeMet(b);
    // Most subjects are placed again where they were (a tick's refresh).
    const PixelBox &was = boxes_[std::size_t(i)];
    if (metable == metable_[std::size_t(i)] && b.left == was.left && b.top == was.top &&
        b.right == was.right && b.bottom == was.bottom)
        return;
    const Filing f = filingOf(b, metable);
    boxes_[std::size_t(i)] = b;
    metable_[std::size_t(i)] = metable;
    Filing &filed = filings_[std::size_t(i)];
    if (f.sameCells(filed)) {
        filed.span = f.span;
        // Under the same cell: only its copy of the box changes.
        if (f.way == Way::Anchored)
            for (Filed &e : anchored_[shape_.cellIndex(f.span.firstColumn, f.span.firstRow)])
                if (e.index == i) {
                    e.box = b;
                    break;
                }
        return;
    }
    remove(i);
    filed = f;
    switch (f.way) {
    case Way::Nowhere: break;
    case Way::Anchored:
        anchored_[shape_.cellIndex(f.span.firstColumn, f.span.firstRow)].push_back({i, b});
        break;
    case Way::Spread:
        for (int row = f.span.firstRow; row <= f.span.lastRow; ++row)
            for (int column = f.span.firstColumn; column <= f.span.lastColumn; ++column)
                spread_[shape_.cellIndex(column, row)].push_back(i);
        ++spreadCount_;
        break;
    case Way::Large: large_.push_back(i); break;
    }
}

int SubjectGrid::gather(const CellSpan &span, int self, std::vector<Filed> &out) const
{
    if (span.cellCount() > kMaxQueryCells)
        return -1;
    // An anchored subject that shares a cell with span has its top-left cell
    // at most one column left of the span and one row above it.
    const int firstColumn = std::max(span.firstColumn - 1, 0);
    const int firstRow = std::max(span.firstRow - 1, 0);
    // Each subject is kept once at most, and an entry is written where the
    // next kept one goes: one more than the subjects is always room enough.
    const std::size_t most = std::size_t(size()) + 1;
    if (out.size() < most)
        out.resize(most);
    // Written without branches, through plain pointers the compiler need
    // not reload: each entry is written, and kept unless it is self (or, for
    // a spread subject, already taken).
    Filed *const entries = out.data();
    std::size_t count = 0;
    for (int row = firstRow; row <= span.lastRow; ++row)
        for (int column = firstColumn; column <= span.lastColumn; ++column)
            for (const Filed &e : anchored_[shape_.cellIndex(column, row)]) {
                entries[count] = e;
                count += e.index != self;
            }
    const PixelBox *const boxes = boxes_.data();
    if (spreadCount_ > 0) {
        if (++stamp_ == 0) {
            std::fill(taken_.begin(), taken_.end(), 0);
            stamp_ = 1;
        }
        std::uint32_t *const taken = taken_.data();
        const std::uint32_t stamp = stamp_;
        if (self >= 0 && self < size())
            taken[self] = stamp;
        for (int row = span.firstRow; row <= span.lastRow; ++row)
            for (int column = span.firstColumn; column <= span.lastColumn; ++column)
                for (const std::int32_t k : spread_[shape_.cellIndex(column, row)]) {
                    const bool fresh = taken[k] != stamp;
                    taken[k] = stamp;
                    entries[count] = {k, boxes[k]};
                    count += fresh;
                }
    }
    for (const std::int32_t k : large_) {
        entries[count] = {k, boxes[k]};
        count += k != self;
    }
    return int(count);
}

// ---- both -------------------------------------------------------------------

void ContactIndex::refresh(const MatchState &state)
{
    const int obstacleTotal = int(state.level.obstacles().size());
    const int subjectTotal = int(state.level.subjects().size());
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
    for (int i = 0; i < subjectTotal; ++i)
        placeSubject(state, i);
}

} // namespace equilo
