// SPDX-License-Identifier: GPL-3.0-or-later
// Full redraws of a dense town at zoom 1 to 4 and the drawing half of a
// match tick, each beside the same work done with a per-pixel mask built for
// every copy (the slow way the masked copy replaces). Both ways run in the
// same process on the same data; the setup checks that they draw the same.

#include "bench/BenchWorld.h"
#include "gamewindow/MatchSession.h"
#include "platform/ScriptedToolkit.h"
#include "render/Frame.h"
#include "render/RenderTargets.h"
#include "render/WindowPictures.h"
#include "render/WorldView.h"
#include "world/Catalogue.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

namespace equilo {
namespace {

// ---- the slow way: a mask built pixel by pixel for every copy -------------

void maskedCopyByPixelMask(Surface &target, Surface &mask, int x, int y, int dw, int dh,
                           const Surface &bitmap, int w, int h)
{
    // The mask is white where the bitmap pixel is 0 and black elsewhere, so 0 is the transparent
    // value. Only the top left w x h pixels are written, and only those are read below, so one
    // large mask serves every sprite and its leftovers do no harm.
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j)
            mask.setPixel(j, i, bitmap.pixel(j, i) == 0 ? rgb(255, 255, 255) : rgb(0, 0, 0));
    // The And must come before the Or. Under a pixel 0 the target T stays: T & white = T, T | 0 =
    // T. Under a pixel P it is first cleared: T & black = 0, 0 | P = P. In the other order the
    // black mask would wipe out the sprite just drawn.
    target.stretchBlit(x, y, dw, dh, mask, 0, 0, w, h, RasterOp::And);
    target.stretchBlit(x, y, dw, dh, bitmap, 0, 0, w, h, RasterOp::Or);
}

void drawObjectSlowly(const MatchState &state, Surface &target, Surface &mask, int x, int y,
                      const Sprite &sprite, int w, int h)
{
    const Point v = worldToView(state, x, y);
    const int dw = scaledLength(state, w), dh = scaledLength(state, h);
    // The visibility test takes the scaled size in view coordinates; an object outside costs
    // neither a mask nor a copy.
    if (objectVisible(state, v.x, v.y, dw, dh))
        maskedCopyByPixelMask(target, mask, v.x, v.y, dw, dh, sprite.bitmap, w, h);
}

void drawWorldSlowly(const MatchState &state, Surface &target, Surface &mask)
{
    // The town is drawn from nothing each time: clear, decorations, obstacles, border. Later steps
    // cover earlier ones, so the order decides the picture that checkSameDrawing compares.
    target.fillRect(0, 0, target.width(), target.height(), 0);
    for (int i = 0; i < state.level.decorationCount; ++i) {
        const Decoration &d = state.level.decorationStorage[std::size_t(i)];
        drawObjectSlowly(state, target, mask, d.x, d.y, *d.sprite, d.sprite->width, d.sprite->height);
    }
    for (int i = 0; i < state.level.obstacleCount; ++i) {
        const Obstacle &b = state.level.obstacleStorage[std::size_t(i)];
        // An obstacle's source size comes from its rectangle, not from its sprite; DenseTown makes
        // the two equal.
        drawObjectSlowly(state, target, mask, b.left, b.top, *b.sprite, b.right - b.left,
                         b.bottom - b.top);
    }
    drawAreaBorder(state, target);
}

void drawSubjectSlowly(const Subject &p, SubjectSaveUnder &under, const MatchState &state,
                       Surface &target, Surface &mask)
{
    if (!under.shown || !under.drawn)
        return;
    const Point v = worldToView(state, p.currentLeft(), p.currentTop());
    const Sprite &s = benchCatalogue().sprites[std::size_t(kSubjectSpriteBase + int(p.kind))];
    const int dw = scaledLength(state, s.width), dh = scaledLength(state, s.height);
    if (!subjectInside(state, v.x, v.y, dw, dh)) {
        // Nothing was copied from the target for this position, so the save-under is marked as
        // holding no background.
        under.saved = false;
        return;
    }
    // The background is saved before the sprite goes on; taken afterwards, it would contain the
    // subject itself. It has the scaled size dw x dh, the same area the masked copy covers.
    under.background.blit(0, 0, dw, dh, target, v.x, v.y);
    maskedCopyByPixelMask(target, mask, v.x, v.y, dw, dh, s.bitmap, s.width, s.height);
    under.saved = true;
}

// ---- a dense town ----------------------------------------------------------

struct DenseTown {
    MatchState state;
    Surface window{kGameWindowWidth, kGameWindowHeight};
    RenderTargets targets;
    Surface mask{kGameWindowWidth, kGameWindowHeight};

    explicit DenseTown(int zoom)
    {
        state.view.viewLeft = 5;
        state.view.viewTop = 100;
        state.view.viewRight = kGameWindowWidth - 5;
        state.view.viewBottom = kGameWindowHeight - 80;
        // 2,000 obstacles and 2,000 decorations over 4 x 4 pages, viewed from
        // the second page so that every zoom has a full view.
        state.level.areaRight = 1600;
        state.level.areaBottom = 800;
        state.view.pageX = 400;
        state.view.pageY = 200;
        state.view.zoom = zoom;
        // The fixed seed gives every DenseTown the same objects, which checkSameDrawing needs
        // because it builds its two towns separately.
        std::mt19937 random(20240611);
        const ObjectCatalogue &c = benchCatalogue();
        for (int i = 0; i < 2000; ++i) {
            const Sprite *s = c.decorSprite(int(random() % kDecorKindCount));
            // Values in braces are evaluated left to right, so x takes its random number before y,
            // whatever the compiler.
            state.level.decorationStorage.push_back({int(random() % 1600), int(random() % 800), s});
        }
        for (int i = 0; i < 2000; ++i) {
            const Sprite *s = c.obstacleSprite(int(random() % kObstacleKindCount));
            const int x = int(random() % 1600), y = int(random() % 800);
            // Only the top left corner is kept inside the area: an obstacle at x = 1599 reaches
            // past the right edge at 1600 by its width less one.
            state.level.obstacleStorage.push_back({x, y, x + s->width, y + s->height, s});
        }
        // The drawing loops are bounded by these counts, not by the size of the storage, so they
        // must match the 2,000 entries pushed to each.
        state.level.decorationCount = state.level.obstacleCount = 2000;
        // The targets hold the address of this town's own window, so a town has to stay where it
        // was built.
        targets.window = &window;
        targets.createBackBuffer(kGameWindowWidth, kGameWindowHeight);
        targets.createBlastSave();
    }
};

void checkSameDrawing(int zoom)
{
    DenseTown fast(zoom), slow(zoom);
    drawWorld(fast.state, benchCatalogue().sprites, fast.targets);
    drawWorldSlowly(slow.state, slow.targets.backBuffer, slow.mask);
    // Only the back buffers are compared, as that is where the slow way draws. A difference ends
    // the whole process, since times for unlike pictures could not be compared.
    if (!(fast.targets.backBuffer == slow.targets.backBuffer)) {
        std::fprintf(stderr, "the two ways draw different towns at zoom %d\n", zoom);
        std::abort();
    }
}

void BM_DrawWorld(benchmark::State &bench)
{
    const int zoom = int(bench.range(0));
    // Done before the timed loop, on towns of its own, so it adds nothing to the measured time.
    checkSameDrawing(zoom);
    DenseTown town(zoom);
    for (auto _ : bench) {
        drawWorld(town.state, benchCatalogue().sprites, town.targets);
        benchmark::DoNotOptimize(town.targets.backBuffer.row(0));
    }
}
BENCHMARK(BM_DrawWorld)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

void BM_DrawWorldPixelMask(benchmark::State &bench)
{
    DenseTown town(int(bench.range(0)));
    for (auto _ : bench) {
        drawWorldSlowly(town.state, town.targets.backBuffer, town.mask);
        benchmark::DoNotOptimize(town.targets.backBuffer.row(0));
    }
}
BENCHMARK(BM_DrawWorldPixelMask)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// ---- the match tick on the random level -----------------------------------

struct QuietHost : GameWindowHost {
    // The benchmark loop calls tick itself, so requests for a timer are ignored.
    void setTimerEnabled(bool) override {}
    void requestClose() override {}
};

struct RandomMatch {
    ScriptedToolkit toolkit;
    QuietHost host;
    // The session is given the toolkit and the host, so both are declared before it and outlive
    // it.
    MatchSession core{benchCatalogue(), benchPictures(), toolkit, host};

    // Without drawing, the ticks run the rules alone.
    bool drawing;

    explicit RandomMatch(bool drawn) : drawing(drawn)
    {
        // Set before the first run starts, so every RandomMatch begins from the same calendar
        // value.
        toolkit.calendar = 1718000000;
        restart();
    }
    void restart()
    {
        // False on the call from the constructor; later calls close the old run before starting
        // the next.
        if (core.state.run.runStarted)
            core.finishRun();
        core.startRun();
        core.beginRun();
    }
    void tick()
    {
        // The scripted clock moves only here, by 100 ms before each tick, so the match does not
        // depend on real time.
        toolkit.clockMs += 100;
        if (drawing)
            core.tick();
        else
            core.tickUnseen();
        // A finished match is replaced at once, so any number of iterations has a match to play.
        // The restart falls inside the timed loop.
        if (core.state.tally.matchOver)
            restart();
    }
};

void runTicks(benchmark::State &bench, bool drawing)
{
    RandomMatch match(drawing);
    for (auto _ : bench)
        match.tick();
    // The number of subjects after the last tick, not an average over the run.
    bench.counters["subjects"] = match.core.state.level.subjectCount;
}

void BM_MatchTick(benchmark::State &bench) { runTicks(bench, true); }
BENCHMARK(BM_MatchTick)->Unit(benchmark::kMicrosecond);

void BM_MatchTickWithoutDrawing(benchmark::State &bench) { runTicks(bench, false); }
BENCHMARK(BM_MatchTickWithoutDrawing)->Unit(benchmark::kMicrosecond);

// The drawing steps of a tick (erase every subject, draw every subject, the
// counter, the copy to the window) on a running random match, both ways.
template <bool Slowly>
void tickDrawing(benchmark::State &bench)
{
    RandomMatch match(true);
    // Real ticks with drawing come first because drawSubjectSlowly passes over a subject whose
    // save-under is not both shown and drawn.
    for (int i = 0; i < 3; ++i)
        match.tick();
    MatchSession &core = match.core;
    // Made once outside the loop, so its allocation is not timed.
    Surface mask(kGameWindowWidth, kGameWindowHeight);
    for (auto _ : bench) {
        // The loop never ticks the match, so the rules move nothing and each iteration draws the
        // same subjects.
        const auto count = std::size_t(core.state.level.subjectCount);
        for (std::size_t i = 0; i < count; ++i)
            erase(core.state.level.subjectStorage[i], core.targets.saveUnderOf(i), core.state,
                  core.targets.backBuffer);
        // Drawing waits until every subject is erased. Mixed into one loop, erasing a later
        // subject could damage an earlier one already drawn over the same place.
        for (std::size_t i = 0; i < count; ++i) {
            const Subject &p = core.state.level.subjectStorage[i];
            SubjectSaveUnder &under = core.targets.saveUnderOf(i);
            if (Slowly)
                drawSubjectSlowly(p, under, core.state, core.targets.backBuffer, mask);
            else
                drawSubject(p, under, core.state, benchCatalogue().sprites, core.targets.backBuffer);
        }
        // The counter and the copy to the window are the same in both variants, so the two times
        // differ by how the subjects are drawn.
        drawCaughtCounter(core.state, core.window);
        presentView(core.state, core.targets);
        benchmark::DoNotOptimize(core.window.row(0));
    }
}

void BM_TickDrawing(benchmark::State &bench) { tickDrawing<false>(bench); }
BENCHMARK(BM_TickDrawing)->Unit(benchmark::kMicrosecond);

void BM_TickDrawingPixelMask(benchmark::State &bench) { tickDrawing<true>(bench); }
BENCHMARK(BM_TickDrawingPixelMask)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace equilo
