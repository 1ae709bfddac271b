// SPDX-License-Identifier: GPL-3.0-or-later
// The full redraw that visits only what is near the view draws exactly what
// the redraw of every object draws: scattered, overlapping and huge objects,
// every zoom from 1 to 9, pages all over the town and at the ends of the
// 32-bit range.
#include "render/WorldDrawIndex.h"
#include "RenderFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace equilo::test {
namespace {

struct Page {
    std::int32_t x, y, zoom;
};

void scatterTown(RenderWorld &w, unsigned seed)
{
    std::mt19937 random(seed);
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    w.sprites[1] = spriteOf(texture(90, 130, 5));
    w.sprites[101] = spriteOf(texture(16, 12, 11));
    for (int i = 0; i < 3000; ++i)
        w.addDecor(between(-1000, 3000), between(-1000, 2000), i % 3 ? 100 : 101);
    for (int i = 0; i < 3000; ++i)
        w.addBuilding(between(-1000, 3000), between(-1000, 2000), i % 2);
    // A few that are not pictures' sizes: inverted and far too wide.
    w.state.level.obstacleStorage.push_back({500, 200, 300, 100, &w.sprites[0]});
    w.state.level.obstacleStorage.push_back(
        {INT32_MIN / 2, 150, INT32_MAX / 2 + 500, 190, &w.sprites[1]});
    w.state.level.obstacleStorage.push_back(
        {INT32_MAX - 100, INT32_MAX - 100, INT32_MAX, INT32_MAX, &w.sprites[0]});
    w.state.level.decorationStorage.push_back({INT32_MIN + 5, INT32_MIN + 5, &w.sprites[100]});
    w.state.level.obstacleCount = int(w.state.level.obstacleStorage.size());
    w.state.level.decorationCount = int(w.state.level.decorationStorage.size());
}

TEST(WorldDrawIndex, DrawsWhatTheWholeRedrawDraws)
{
    RenderWorld indexed, whole;
    scatterTown(indexed, 5);
    scatterTown(whole, 5);
    WorldDrawIndex index;
    std::mt19937 random(17);
    std::vector<Page> pages;
    for (int i = 0; i < 60; ++i)
        pages.push_back({std::int32_t(random() % 5000) - 2000, std::int32_t(random() % 4000) - 2000,
                         std::int32_t(1 + i % 9)});
    pages.push_back({INT32_MAX - 300, INT32_MAX - 200, 2});
    pages.push_back({INT32_MIN + 10, INT32_MIN + 10, 1});
    pages.push_back({0, 0, INT32_MAX});
    pages.push_back({400, 200, 0});
    int drawnPages = 0;
    for (const Page &page : pages) {
        SCOPED_TRACE(testing::Message() << page.x << ", " << page.y << " zoom " << page.zoom);
        for (RenderWorld *w : {&indexed, &whole}) {
            w->state.view.pageX = page.x;
            w->state.view.pageY = page.y;
            w->state.view.zoom = page.zoom;
        }
        if (page.zoom == 0)
            continue; // the view itself divides by the zoom
        drawWorld(indexed.state, indexed.sprites, indexed.targets, &index);
        drawWorld(whole.state, whole.sprites, whole.targets);
        ASSERT_TRUE(indexed.targets.backBuffer == whole.targets.backBuffer);
        int coloured = 0;
        for (int y = 0; y < 273; y += 7)
            for (int x = 0; x < 622; x += 7)
                coloured += whole.targets.backBuffer.pixel(x, y) != 0;
        drawnPages += coloured > 100;
    }
    EXPECT_GT(drawnPages, 20) << "most pages must show something, or the test proves little";
}

TEST(WorldDrawIndex, ANewLevelIsFiledAfresh)
{
    RenderWorld w;
    WorldDrawIndex index;
    w.addBuilding(100, 50);
    drawWorld(w.state, w.sprites, w.targets, &index);
    RenderWorld plain;
    // Same arrays, replaced contents: forget() makes the index look again.
    w.state.level.obstacleStorage[0].left = 300;
    w.state.level.obstacleStorage[0].right = 340;
    plain.addBuilding(300, 50);
    index.forget();
    drawWorld(w.state, w.sprites, w.targets, &index);
    drawWorld(plain.state, plain.sprites, plain.targets);
    EXPECT_TRUE(w.targets.backBuffer == plain.targets.backBuffer);
}

} // namespace
} // namespace equilo::test
