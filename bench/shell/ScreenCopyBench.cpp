// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's copy to the screen: the 632 x 453 window surface painted
// onto an image of the screen's format, as the paint event paints it onto the
// window's backing store. "per_frame" is the process's CPU time of one paint
// (Qt spreads large conversions over threads).
//
//   ConvertingWhole: the whole surface copied to a new image, then painted
//   OverSurfaceWhole: the image laid over the surface's memory, all of it
//                     painted (the paint of an expose)
//   OfAMatchTick:     the same image, only the pieces a tick of the random
//                     level changed (the paint after each tick of a match)
#include "bench/BenchWorld.h"
#include "gamewindow/MatchSession.h"
#include "platform/ScriptedToolkit.h"
#include "platform/SurfaceImage.h"
#include "shell/ScreenCopy.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace equilo {
namespace {

// Argument: 0 a screen of depth 24 (RGB32), 1 a translucent one (ARGB32 premultiplied).
QImage screenImage(std::int64_t format)
{
    return QImage(kGameWindowWidth, kGameWindowHeight,
                  format == 0 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}

struct RandomMatch {
    ScriptedToolkit toolkit;
    QuietHost host;
    MatchSession core{benchCatalogue(), benchPictures(), toolkit, host};

    RandomMatch()
    {
        toolkit.calendar = 1'700'000'000;
        core.startRun();
        core.beginRun();
        core.state.tally.redCircleTotal = std::numeric_limits<std::int32_t>::max();
        core.tick();
    }
};

const QRect kPicture(0, 0, kGameWindowWidth, kGameWindowHeight);

void perFrame(benchmark::State &state)
{
    state.counters["per_frame"] = benchmark::Counter(
        double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Paints the whole surface, seen as image(surface), once an iteration.
template <typename Image>
void paintWhole(benchmark::State &state, Image image)
{
    RandomMatch match;
    QImage screen = screenImage(state.range(0));
    for (auto _ : state) {
        QPainter painter(&screen);
        painter.drawImage(kPicture, image(match.core.window));
        benchmark::DoNotOptimize(screen.constBits());
    }
    perFrame(state);
}

void BM_ScreenCopyConvertingWhole(benchmark::State &state) { paintWhole(state, toQImage); }
BENCHMARK(BM_ScreenCopyConvertingWhole)->ArgName("argb")->Arg(0)->Arg(1)->MeasureProcessCPUTime();

void BM_ScreenCopyOverSurfaceWhole(benchmark::State &state) { paintWhole(state, imageOverSurface); }
BENCHMARK(BM_ScreenCopyOverSurfaceWhole)->ArgName("argb")->Arg(0)->Arg(1)->MeasureProcessCPUTime();

void BM_ScreenCopyOfAMatchTick(benchmark::State &state)
{
    // The regions of 100 ticks, painted in turn (the surface's content does
    // not change the cost).
    RandomMatch match;
    const ScreenFit fit = fitWholeFactor(kGameWindowWidth, kGameWindowHeight, kGameWindowWidth,
                                         kGameWindowHeight);
    std::vector<QRegion> regions;
    std::int64_t wholeFrames = 0, pixels = 0, rects = 0;
    for (int t = 0; t < 100; ++t) {
        match.core.tick();
        regions.push_back(screenRegion(match.core.windowChanges, fit));
        wholeFrames += match.core.windowChanges.whole() ? 1 : 0;
        match.core.windowChanges.clear();
        for (const QRect &r : regions.back())
            pixels += std::int64_t(r.width()) * r.height();
        rects += regions.back().rectCount();
    }
    QImage screen = screenImage(state.range(0));
    // One painter for all frames: a paint event has its painter anyway.
    QPainter painter(&screen);
    std::size_t next = 0;
    for (auto _ : state) {
        // The widget's painter is clipped to the paint event's region.
        painter.setClipRegion(regions[next]);
        paintSurfaceRegion(painter, imageOverSurface(match.core.window), fit, regions[next]);
        benchmark::DoNotOptimize(screen.constBits());
        next = (next + 1) % regions.size();
    }
    perFrame(state);
    state.counters["whole_frames_of_100"] = double(wholeFrames);
    state.counters["pixels_per_frame"] = double(pixels) / double(regions.size());
    state.counters["rects_per_frame"] = double(rects) / double(regions.size());
}
BENCHMARK(BM_ScreenCopyOfAMatchTick)->ArgName("argb")->Arg(0)->Arg(1)->MeasureProcessCPUTime();

} // namespace
} // namespace equilo
