// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The items of a few cells' lists, each list ascending by index, searched in
// ascending index order as one list: what a contact pass needs, since it
// meets its candidates in index order and asks again, for the indices still
// ahead, after each contact moves it.
//
// Few items (a town's usual cells) are copied into one list, and each search
// tests all of them at once, without branches on the outcome. Many items (a
// pile of obstacles, a packed crowd) are walked through a cursor in each
// cell: a pass over K items that all meet the subject costs about K steps,
// not K searches of the items still ahead. When the moving box enters other
// cells, the cells it left are remembered with their cursors for the rest
// of the walk, so a subject that goes to and fro across a cell's edge does
// not walk a cell again from its start.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace equilo {

// IndexOf::of(item) is the index an item is filed with.
template <typename Item, typename IndexOf>
class CellMerge {
public:
    // A new walk, in which no item filed as `skipped` is ever a candidate
    // (the moving subject itself; -1 for none). Nothing of an earlier walk
    // is remembered.
    void restart(std::int32_t skipped)
    {
        skipped_ = skipped;
        remembered_ = false;
        clearCursors();
        flatCount_ = 0;
        if (++stamp_ == 0) {
            memo_.fill(Memo{});
            stamp_ = 1;
        }
    }

    // Makes the cells of forEachList the ones searched, replacing the
    // current ones: forEachList(visit) calls visit(key, first, last) for the
    // list [first, last) of each cell, known by a key unique within the walk.
    // Each list is searched from its first item above `after`, or from where
    // this walk left the cell if that is farther on. The lists must not
    // change during the walk.
    template <typename ForEachList>
    void enter(std::int32_t after, ForEachList forEachList)
    {
        leaveCells();
        std::size_t items = 0;
        forEachList([&items](std::size_t, const Item *first, const Item *last) {
            items += std::size_t(last - first);
        });
        if (items <= kFewItems) {
            // Written without branches: each item is written, and kept
            // unless it is the skipped one; the search passes over those
            // not above `after`.
            Item *const out = flat_.data();
            std::size_t kept = 0;
            forEachList([&](std::size_t, const Item *first, const Item *last) {
                for (const Item *e = first; e != last; ++e) {
                    out[kept] = *e;
                    kept += IndexOf::of(*e) != skipped_;
                }
            });
            flatCount_ = kept;
            return;
        }
        forEachList([&](std::size_t key, const Item *first, const Item *last) {
            addCell(key, first, last, after);
        });
        finishCells();
    }

    // The candidate of the lowest index above `after` that passes
    // meets(const Item &), or null. Each candidate tested adds one to tests.
    // `after` never decreases during a walk.
    template <typename Meets>
    const Item *firstMet(std::int32_t after, Meets meets, std::uint64_t &tests)
    {
        if (flatCount_ > 0) {
            // Every item is tested, without a branch on the outcome: a
            // crowd's contacts fall at random, so such branches would mostly
            // guess wrong.
            std::int32_t first = std::numeric_limits<std::int32_t>::max();
            std::size_t firstAt = 0;
            const Item *const items = flat_.data();
            for (std::size_t n = 0; n < flatCount_; ++n) {
                const std::int32_t k = IndexOf::of(items[n]);
                const bool hit = (k > after) & (k < first) & meets(items[n]);
                first = hit ? k : first;
                firstAt = hit ? n : firstAt;
            }
            tests += flatCount_;
            return first == std::numeric_limits<std::int32_t>::max() ? nullptr : &items[firstAt];
        }
        for (const Item *e = next(after); e; e = next(after)) {
            after = IndexOf::of(*e);
            if (after == skipped_)
                continue;
            ++tests;
            if (meets(*e))
                return e;
        }
        return nullptr;
    }

private:
    static constexpr std::size_t kFewItems = 32;
    static constexpr std::size_t kMostCursors = 16;
    static constexpr std::size_t kMemoSlots = 256;
    static constexpr std::size_t kNoKey = std::numeric_limits<std::size_t>::max();

    struct Cursor {
        const Item *at;
        const Item *end;
        std::size_t key;
    };
    // A cell this walk has left, and where its cursor stood; a slot holds
    // the last cell of its keys to be left.
    struct Memo {
        std::uint32_t stamp = 0;
        std::size_t key = 0;
        const Item *at = nullptr;
    };

    // The current cells are left, remembered where their cursors stand.
    void leaveCells()
    {
        for (const Cursor &c : cursors_)
            remember(c.key, c.at);
        clearCursors();
        flatCount_ = 0;
    }

    void addCell(std::size_t key, const Item *first, const Item *last, std::int32_t after)
    {
        if (first == last)
            return;
        const Item *at = first;
        if (remembered_) {
            const Memo &m = memo_[key % kMemoSlots];
            at = m.stamp == stamp_ && m.key == key ? m.at : first;
        }
        at = firstAbove(at, last, after);
        if (at == last) {
            remember(key, at);
            return;
        }
        cursors_.push_back({at, last, key});
    }

    // Many lists (a box over many cells) are merged into one, as stepping
    // through that many cursors at each item would cost more.
    void finishCells()
    {
        if (cursors_.size() > kMostCursors) {
            merged_.clear();
            for (const Cursor &c : cursors_) {
                remember(c.key, c.at);
                merged_.insert(merged_.end(), c.at, c.end);
            }
            clearCursors();
            std::sort(merged_.begin(), merged_.end(),
                      [](const Item &a, const Item &b) { return IndexOf::of(a) < IndexOf::of(b); });
            merged_.erase(std::unique(merged_.begin(), merged_.end(),
                                      [](const Item &a, const Item &b) {
                                          return IndexOf::of(a) == IndexOf::of(b);
                                      }),
                          merged_.end());
            // Not remembered under any key: its cells are.
            cursors_.push_back({merged_.data(), merged_.data() + merged_.size(), kNoKey});
        }
        for (const Cursor &c : cursors_)
            heads_.push_back(IndexOf::of(*c.at));
    }

    // The item of the lowest index above `after` among the cursors, or null.
    // One sweep moves on every cursor still at or below `after` (an item
    // just passed over, and its copies in other cells) and finds the lowest.
    const Item *next(std::int32_t after)
    {
        std::size_t best = 0;
        std::int32_t head = std::numeric_limits<std::int32_t>::max();
        for (std::size_t n = 0; n < heads_.size();) {
            if (heads_[n] <= after && !stepPast(n, after))
                continue; // dropped: another cursor took its place
            const bool lower = heads_[n] < head;
            head = lower ? heads_[n] : head;
            best = lower ? n : best;
            ++n;
        }
        return head == std::numeric_limits<std::int32_t>::max() ? nullptr : cursors_[best].at;
    }

    // Moves cursor n to its first item above `after`; false when there is
    // none, and the cursor is dropped (the last one takes its place).
    bool stepPast(std::size_t n, std::int32_t after)
    {
        Cursor &c = cursors_[n];
        c.at = firstAbove(c.at + 1, c.end, after);
        if (c.at != c.end) {
            heads_[n] = IndexOf::of(*c.at);
            return true;
        }
        remember(c.key, c.at);
        c = cursors_.back();
        cursors_.pop_back();
        heads_[n] = heads_.back();
        heads_.pop_back();
        return false;
    }

    void clearCursors()
    {
        cursors_.clear();
        heads_.clear();
    }

    void remember(std::size_t key, const Item *at)
    {
        if (key == kNoKey)
            return;
        memo_[key % kMemoSlots] = {stamp_, key, at};
        remembered_ = true;
    }

    // The first item of [at, last) above `after`: a search that widens from
    // at, so a cursor moved on by a few items costs a few steps.
    static const Item *firstAbove(const Item *at, const Item *last, std::int32_t after)
    {
        const auto above = [](std::int32_t value, const Item &e) { return value < IndexOf::of(e); };
        std::size_t step = 1;
        while (at != last && IndexOf::of(*at) <= after) {
            const std::size_t left = std::size_t(last - at);
            if (step >= left)
                return std::upper_bound(at + 1, last, after, above);
            if (IndexOf::of(at[step]) > after)
                return std::upper_bound(at + 1, at + step, after, above);
            at += step;
            step *= 2;
        }
        return at;
    }

    std::int32_t skipped_ = -1;
    std::vector<Cursor> cursors_;
    std::vector<std::int32_t> heads_; // IndexOf::of(*cursors_[n].at)
    // Few items: all of them, in no particular order (one more, written and
    // dropped, for the skipped one).
    std::array<Item, kFewItems + 1> flat_;
    std::size_t flatCount_ = 0;
    std::vector<Item> merged_; // many cells' items in one list
    std::array<Memo, kMemoSlots> memo_{};
    bool remembered_ = false; // this walk has remembered a cell
    std::uint32_t stamp_ = 0;
};

} // namespace equilo
