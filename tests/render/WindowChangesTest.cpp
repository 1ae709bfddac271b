// SPDX-License-Identifier: GPL-3.0-or-later
// The window's changed pieces handed to the screen: every piece added lies
// inside one listed rectangle, the listed ones never overlap (overlapping
// pieces are joined), and too many pieces or any unknown change is the whole
// window.
#include "render/WindowChanges.h"

#include <gtest/gtest.h>

#include <random>

namespace equilo {
namespace {

// Tests the list of changed pieces in two ways: a table with the exact rectangles expected, and
// random pieces judged by inside and overlap. A new WindowChanges stands for the whole window, so
// a test calls clear before it adds pieces. Once the whole window is marked, added pieces are no
// longer listed until the next clear. Both helpers treat right and bottom edges as exclusive.
bool inside(const WindowRect &piece, const WindowRect &r)
{
    return piece.x >= r.x && piece.y >= r.y && piece.x + piece.w <= r.x + r.w &&
           piece.y + piece.h <= r.y + r.h;
}

// The strict comparisons keep touching rectangles apart: {0, 0, 10, 10} and {10, 0, 5, 5} fail on
// 10 < 10.
bool overlap(const WindowRect &a, const WindowRect &b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(WindowChanges, EveryPieceIsListedOnceJoinedWithThoseItOverlaps)
{
    // A join is the bounding box: the moved subject spans x from 100 to 135 and y from 48 to 82,
    // giving {100, 48, 35, 34}. In the case with a third piece, the last one joins the first into
    // 0 to 32, which then also meets the piece at 30.
    const struct {
        const char *name;
        std::vector<WindowRect> pieces;
        std::vector<WindowRect> listed;
    } cases[] = {
        {"apart", {{0, 0, 10, 10}, {20, 0, 5, 5}}, {{0, 0, 10, 10}, {20, 0, 5, 5}}},
        {"touching edges stay apart", {{0, 0, 10, 10}, {10, 0, 5, 5}}, {{0, 0, 10, 10}, {10, 0, 5, 5}}},
        {"a moved subject", {{100, 50, 32, 32}, {103, 48, 32, 32}}, {{100, 48, 35, 34}}},
        {"a join that meets a third",
         {{0, 0, 10, 10}, {30, 0, 10, 10}, {8, 0, 24, 2}},
         {{0, 0, 40, 10}}},
        {"empty pieces change nothing", {{5, 5, 0, 9}, {5, 5, 9, -1}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WindowChanges changes;
        changes.clear();
        for (const WindowRect &p : c.pieces)
            changes.add(p.x, p.y, p.w, p.h);
        ASSERT_FALSE(changes.whole());
        ASSERT_EQ(changes.rects().size(), c.listed.size());
        // Compared by position, so the order of the list is part of what is expected.
        for (std::size_t i = 0; i < c.listed.size(); ++i) {
            EXPECT_EQ(changes.rects()[i].x, c.listed[i].x);
            EXPECT_EQ(changes.rects()[i].y, c.listed[i].y);
            EXPECT_EQ(changes.rects()[i].w, c.listed[i].w);
            EXPECT_EQ(changes.rects()[i].h, c.listed[i].h);
        }
        // An empty list means no change only because whole() was ruled out above; it is empty for
        // the whole window too.
        EXPECT_EQ(changes.none(), c.listed.empty());
    }
}

TEST(WindowChanges, RandomPiecesAreCoveredByDisjointRectangles)
{
    std::mt19937 random(5);
    // Sizes start at 1, as an empty piece would not be listed and could have no holder.
    std::uniform_int_distribution<int> place(0, 600), size(1, 60);
    for (int round = 0; round < 50; ++round) {
        WindowChanges changes;
        changes.clear();
        std::vector<WindowRect> pieces;
        for (int k = 0; k < 60; ++k) {
            pieces.push_back({place(random), place(random) / 2, size(random), size(random)});
            changes.add(pieces.back().x, pieces.back().y, pieces.back().w, pieces.back().h);
        }
        ASSERT_FALSE(changes.whole());
        const auto &listed = changes.rects();
        for (const WindowRect &p : pieces) {
            // No holder would mean a lost change; two would mean that listed rectangles overlap.
            int holders = 0;
            for (const WindowRect &r : listed)
                holders += inside(p, r) ? 1 : 0;
            EXPECT_EQ(holders, 1);
        }
        for (std::size_t i = 0; i < listed.size(); ++i)
            for (std::size_t j = i + 1; j < listed.size(); ++j)
                EXPECT_FALSE(overlap(listed[i], listed[j]));
    }
}

TEST(WindowChanges, TooManyPiecesOrAnUnknownChangeIsTheWholeWindow)
{
    WindowChanges fresh;
    EXPECT_TRUE(fresh.whole()) << "nothing is on the screen yet";

    WindowChanges many;
    many.clear();
    // Pieces 2 wide at steps of 3 leave a gap of one pixel, so none are joined and their number
    // alone passes the limit.
    for (int k = 0; k < 300; ++k)
        many.add(k * 3, 0, 2, 2);
    EXPECT_TRUE(many.whole());

    WindowChanges some;
    some.clear();
    some.add(1, 1, 4, 4);
    // Marking the whole window also drops the piece listed before it.
    some.all();
    EXPECT_TRUE(some.whole());
    EXPECT_TRUE(some.rects().empty());
    some.add(1, 1, 4, 4);
    EXPECT_TRUE(some.rects().empty()) << "the whole window holds every piece";
    some.clear();
    EXPECT_TRUE(some.none());
}

} // namespace
} // namespace equilo
