// SPDX-License-Identifier: GPL-3.0-or-later
// One frame between ticks with smooth motion and the town map on, on the
// largest shipped town (06-night-city, 2000 x 1200, played with its key
// script up to a busy moment), as the game window draws it 60 times a
// second. "per_frame" is the CPU time of one frame, "cpu_per_second_at_60"
// the CPU time 60 frames take each second (10 ms is 1 % of one core).
//
//   InTheCore:  the in-between view and the map drawn on the window surface
//   OnScreen:   the same, then the changed pieces painted onto a 1920 x 1080
//               screen image at the fullscreen fit (the window grown twice),
//               as the paint event paints them
#include "bench/BenchWorld.h"
#include "gamewindow/MatchSession.h"
#include "match/MatchCommand.h"
#include "platform/ScriptedToolkit.h"
#include "platform/SurfaceImage.h"
#include "shell/ScreenCopy.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace equilo {
namespace {

constexpr int kFramesPerTick = 6; // 60 a second against the 100 ms tick
constexpr int kTicksPlayed = 400;

class FramesHost final : public GameWindowHost {
public:
    void setTimerEnabled(bool) override {}
    void setFramesEnabled(bool enabled) override { frames = enabled; }
    void requestClose() override {}
    bool frames = false;
};

struct NightCity {
    ScriptedToolkit toolkit;
    FramesHost host;
    MatchSession core{benchCatalogue(), benchPictures(), toolkit, host};

    NightCity()
    {
        const std::string levels = std::string(EQUILO_SOURCE_DIR) + "/levels/";
        std::ifstream keys(levels + "06-night-city.keys");
        std::string line, hash, word;
        std::getline(keys, line);
        std::istringstream(line) >> hash >> word >> toolkit.calendar; // "# seed N"
        core.setLook({true, true});
        core.state.run.loadFromFile = true;
        core.state.run.levelPath = levels + "06-night-city.eqv";
        core.startRun();
        core.beginRun();
        int tick = 0, keyTick = 0;
        std::string key;
        bool haveKey = bool(keys >> keyTick >> key);
        for (tick = 1; tick <= kTicksPlayed; ++tick) {
            for (; haveKey && keyTick == tick; haveKey = bool(keys >> keyTick >> key))
                core.command(key == "Left"    ? MatchCommand::SteerLeft
                             : key == "Right" ? MatchCommand::SteerRight
                             : key == "Up"    ? MatchCommand::SteerUp
                                              : MatchCommand::SteerDown);
            toolkit.clockMs += 100;
            core.tick();
        }
    }

    // The frames of one tick in turn, each its part of the step further.
    void frame(std::int64_t n)
    {
        const std::int64_t step = n % kFramesPerTick + 1;
        core.drawBetweenTicks(step * 100 / (kFramesPerTick + 1), 100);
    }
};

void counters(benchmark::State &state)
{
    state.counters["per_frame"] = benchmark::Counter(
        double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cpu_per_second_at_60"] = benchmark::Counter(
        double(state.iterations()) / 60.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameBetweenTicksInTheCore(benchmark::State &state)
{
    NightCity city;
    if (!city.host.frames || city.core.state.tally.matchOver) {
        state.SkipWithError("the match is not running with frames");
        return;
    }
    std::int64_t n = 0, pixels = 0;
    for (auto _ : state) {
        city.frame(n++);
        for (const WindowRect &r : city.core.windowChanges.rects())
            pixels += std::int64_t(r.w) * r.h;
        city.core.windowChanges.clear();
        benchmark::DoNotOptimize(city.core.window.pixels().data());
    }
    counters(state);
    state.counters["window_pixels_per_frame"] = double(pixels) / double(std::max<std::int64_t>(n, 1));
}
BENCHMARK(BM_FrameBetweenTicksInTheCore)->MeasureProcessCPUTime();

void BM_FrameBetweenTicksOnScreen(benchmark::State &state)
{
    NightCity city;
    if (!city.host.frames || city.core.state.tally.matchOver) {
        state.SkipWithError("the match is not running with frames");
        return;
    }
    const ScreenFit fit = fitWholeFactor(1920, 1080, kGameWindowWidth, kGameWindowHeight);
    QImage screen(1920, 1080,
                  state.range(0) == 0 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    std::int64_t n = 0;
    for (auto _ : state) {
        city.frame(n++);
        const QRegion region = screenRegion(city.core.windowChanges, fit);
        city.core.windowChanges.clear();
        // The widget's painter is clipped to the paint event's region.
        painter.setClipRegion(region);
        paintSurfaceRegion(painter, imageOverSurface(city.core.window), fit, region);
        benchmark::DoNotOptimize(screen.constBits());
    }
    counters(state);
    state.counters["scale"] = fit.scale;
}
BENCHMARK(BM_FrameBetweenTicksOnScreen)->ArgName("argb")->Arg(0)->Arg(1)->MeasureProcessCPUTime();

} // namespace
} // namespace equilo
