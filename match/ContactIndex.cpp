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

CellSpan querySpan(const GridShape &shape, const PixelBox &box)
{
    return shape.span(std::min(box.left, box.right), std::min(box.top, box.bottom),
                      std::max(box.left, box.right), std::max(box.top, box.bottom));
}

// ---- obstacles --------------------------------------------------------------

void ObstacleGrid::build(const std::vector<Obstacle> &buildings, int count, const GridShape &shape)
{
    grid_.build(count, shape, [&](int k, GridBox &box) {
        const Obstacle &b = buildings[std::size_t(k)];
        box = {b.left, b.top, b.right, b.bottom};
        return canBeMet(PixelBox{b.left, b.top, b.right, b.bottom});
    });
}

bool ObstacleGrid::candidates(const PixelBox &box, int after, std::vector<int> &out) const
{
    return grid_.candidates({std::min(box.left, box.right), std::min(box.top, box.bottom),
                             std::max(box.left, box.right), std::max(box.top, box.bottom)},
                            after, out);
}

// ---- subjects ---------------------------------------------------------------

void SubjectGrid::reset(const GridShape &shape, int count)
{
    shape_ = shape;
    cells_.assign(std::size_t(shape.cellCount()), {});
    large_.clear();
    placed_.assign(std::size_t(count), CellSpan{});
    inLarge_.assign(std::size_t(count), false);
    boxes_.assign(std::size_t(count), PixelBox{});
    metable_.assign(std::size_t(count), false);
    taken_.assign(std::size_t(count), 0);
    stamp_ = 0;
}

void SubjectGrid::remove(int i)
{
    auto drop = [i](std::vector<std::int32_t> &list) {
        const auto at = std::find(list.begin(), list.end(), i);
        if (at != list.end()) {
            *at = list.back();
            list.pop_back();
        }
    };
    const CellSpan &s = placed_[std::size_t(i)];
    for (int row = s.firstRow; row <= s.lastRow; ++row)
        for (int column = s.firstColumn; column <= s.lastColumn; ++column)
            drop(cells_[shape_.cellIndex(column, row)]);
    if (inLarge_[std::size_t(i)])
        drop(large_);
    placed_[std::size_t(i)] = CellSpan{};
    inLarge_[std::size_t(i)] = false;
}

void SubjectGrid::place(int i, const Subject &p)
{
    const PixelBox b = boxOf(p);
    const bool metable = p.active && canBeMet(b);
    CellSpan s;
    bool large = false;
    if (metable) {
        s = itemSpan(shape_, b);
        large = s.cellCount() > kMaxQueryCells;
        if (large)
            s = CellSpan{};
    }
    boxes_[std::size_t(i)] = b;
    metable_[std::size_t(i)] = metable;
    if (s == placed_[std::size_t(i)] && large == inLarge_[std::size_t(i)])
        return;
    remove(i);
    placed_[std::size_t(i)] = s;
    inLarge_[std::size_t(i)] = large;
    auto file = [i](std::vector<std::int32_t> &list) { list.push_back(i); };
    for (int row = s.firstRow; row <= s.lastRow; ++row)
        for (int column = s.firstColumn; column <= s.lastColumn; ++column)
            file(cells_[shape_.cellIndex(column, row)]);
    if (large)
        file(large_);
}

bool SubjectGrid::gather(const CellSpan &span, int self, std::vector<Filed> &out) const
{
    out.clear();
    if (span.cellCount() > kMaxQueryCells)
        return false;
    if (++stamp_ == 0) {
        std::fill(taken_.begin(), taken_.end(), 0);
        stamp_ = 1;
    }
    std::size_t most = large_.size();
    for (int row = span.firstRow; row <= span.lastRow; ++row)
        for (int column = span.firstColumn; column <= span.lastColumn; ++column)
            most += cells_[shape_.cellIndex(column, row)].size();
    out.resize(most);
    // Written without branches, through plain pointers the compiler need
    // not reload: each entry is written, and kept when it is new.
    Filed *const entries = out.data();
    std::uint32_t *const taken = taken_.data();
    const PixelBox *const boxes = boxes_.data();
    const std::uint32_t stamp = stamp_;
    std::size_t count = 0;
    if (self >= 0 && self < size())
        taken[self] = stamp;
    auto take = [&](const std::vector<std::int32_t> &list) {
        for (const std::int32_t k : list) {
            const bool fresh = taken[k] != stamp;
            taken[k] = stamp;
            entries[count] = {k, boxes[k]};
            count += fresh;
        }
    };
    for (int row = span.firstRow; row <= span.lastRow; ++row)
        for (int column = span.firstColumn; column <= span.lastColumn; ++column)
            take(cells_[shape_.cellIndex(column, row)]);
    take(large_);
    out.resize(count);
    return true;
}

// ---- both -------------------------------------------------------------------

void ContactIndex::refresh(const MatchState &state)
{
    const int buildings = int(state.level.obstacles().size());
    const int persons = int(state.level.subjects().size());
    const bool sameLevel = built_ && buildingData_ == state.level.buildings.data() &&
                           buildingCount_ == buildings && areaLeft_ == state.level.areaLeft &&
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
        for (int k = 0; k < buildings; ++k) {
            const Obstacle &b = state.level.buildings[std::size_t(k)];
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
            state.level.buildings, buildings,
            GridShape(left, top, right, bottom, std::max(buildings, 64), kObstacleCellShift));

        built_ = true;
        buildingData_ = state.level.buildings.data();
        buildingCount_ = buildings;
        areaLeft_ = state.level.areaLeft;
        areaTop_ = state.level.areaTop;
        areaRight_ = state.level.areaRight;
        areaBottom_ = state.level.areaBottom;
        subjects.reset({}, 0);
    }
    if (subjects.size() != persons) {
        subjects.reset(GridShape(std::int64_t(state.level.areaLeft) - kSubjectMargin,
                                 std::int64_t(state.level.areaTop) - kSubjectMargin,
                                 std::int64_t(state.level.areaRight) + kSubjectMargin,
                                 std::int64_t(state.level.areaBottom) + kSubjectMargin,
                                 std::max(2 * persons, 64), kSubjectCellShift),
                       persons);
    }
    for (int i = 0; i < persons; ++i)
        placeSubject(state, i);
}

} // namespace equilo
