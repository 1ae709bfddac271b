// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one match tick as the town grows: uniformly scattered
// obstacles and subjects in square areas, from 10,000 to a million obstacles
// and from 500 to 4,000 subjects, with drawing on and off, and a dense crowd
// of 4,096 subjects in a 2,000 x 2,000 area. Every level is generated here
// from a fixed seed, written as a level file and read by the game's reader.
// "per_tick" is the time of one tick (one benchmark iteration).
#include "bench/BenchWorld.h"
#include "gamewindow/MatchSession.h"
#include "platform/ScriptedToolkit.h"
#include "render/WindowPictures.h"
#include "world/Catalogue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>

namespace equilo {
namespace {

struct TownSize {
    int obstacles;
    int subjects;
    int side; // world pixels
};

// Writes the town as a level file once per process; returns its path.
std::string townLevel(const TownSize &size)
{
    static std::map<std::tuple<int, int, int>, std::string> written;
    const auto key = std::make_tuple(size.obstacles, size.subjects, size.side);
    if (auto found = written.find(key); found != written.end())
        return found->second;

    std::mt19937 random(unsigned(size.obstacles * 31 + size.subjects * 7 + size.side));
    std::uniform_int_distribution<int> obstacleKind(0, kObstacleKindCount - 1);
    std::uniform_int_distribution<int> subjectKind(1, kSubjectKindCount - 1);
    std::uniform_int_distribution<int> place(0, size.side - 33);
    std::string text = "0 0 2\n0 0 " + std::to_string(size.side) + ' ' + std::to_string(size.side) +
                       "\n0 0\n" + std::to_string(size.obstacles) + " 1 " +
                       std::to_string(size.subjects) + " 1\n";
    text.reserve(std::size_t(size.obstacles) * 16 + 4096);
    for (int i = 0; i < size.obstacles; ++i)
        text += std::to_string(obstacleKind(random)) + ' ' + std::to_string(place(random)) + ' ' +
                std::to_string(place(random)) + '\n';
    text += "0 0 0\n";
    for (int i = 0; i < size.subjects; ++i)
        text += std::to_string(i == 0 ? 0 : subjectKind(random)) + ' ' + std::to_string(place(random)) +
                ' ' + std::to_string(place(random)) + '\n';
    text += "0 4\n";

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("equilo-town-" + std::to_string(size.obstacles) + '-' +
                               std::to_string(size.subjects) + '-' + std::to_string(size.side) + ".eqv"))
                                 .string();
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size())
        std::abort();
    std::fclose(file);
    written.emplace(key, path);
    return path;
}

struct TownMatch {
    ScriptedToolkit toolkit;
    QuietHost host;
    MatchSession core{benchCatalogue(), benchPictures(), toolkit, host};

    // Without drawing, the ticks run the rules alone.
    bool drawing;

    TownMatch(const TownSize &size, bool drawn) : drawing(drawn)
    {
        toolkit.calendar = 1'700'000'000;
        core.state.run.loadFromFile = true;
        core.state.run.levelPath = townLevel(size);
        core.startRun();
        core.beginRun();
        // The match is kept going: the end test is put out of reach.
        core.state.tally.redCircleTotal = std::numeric_limits<std::int32_t>::max();
    }
};

void runTown(benchmark::State &bench, const TownSize &size, bool drawing)
{
    // Set up before the timed loop, torn down after it.
    auto match = std::make_unique<TownMatch>(size, drawing);
    if (!match->core.levelReady()) {
        bench.SkipWithError("the town could not be read");
        return;
    }
    for (auto _ : bench) {
        if (match->drawing)
            match->core.tick();
        else
            match->core.tickUnseen();
    }
    bench.counters["per_tick"] = benchmark::Counter(
        double(bench.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

constexpr TownSize kTowns[] = {
    {10'000, 25, 20'000}, {100'000, 25, 60'000}, {1'000'000, 25, 200'000},
    {1, 500, 4'000},      {1, 4'000, 20'000},    {100'000, 1'000, 60'000},
};
constexpr TownSize kDenseCrowd{1, 4096, 2'000};

void BM_TownTick(benchmark::State &bench)
{
    runTown(bench, kTowns[bench.range(0)], bench.range(1) != 0);
}
BENCHMARK(BM_TownTick)
    ->ArgNames({"town", "drawing"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

void BM_DenseCrowdTick(benchmark::State &bench) { runTown(bench, kDenseCrowd, bench.range(0) != 0); }
BENCHMARK(BM_DenseCrowdTick)->ArgName("drawing")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The first tick in which the subjects move (the match's second): it must
// not be the one that pays for what the level needs, so there is no hitch
// when a large town starts. "load_ms" is the level's reading and first paint.
constexpr TownSize kLargeTowns[] = {{1'000'000, 25, 200'000}, {4'194'304, 25, 400'000}};

void BM_FirstMovingTick(benchmark::State &bench)
{
    const TownSize size = kLargeTowns[bench.range(0)];
    double loadSeconds = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        const auto loadStart = std::chrono::steady_clock::now();
        auto match = std::make_unique<TownMatch>(size, true);
        loadSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStart).count();
        if (!match->core.levelReady()) {
            bench.SkipWithError("the town could not be read");
            break;
        }
        match->core.tick(); // the subjects start moving after it
        bench.ResumeTiming();
        match->core.tick();
        bench.PauseTiming();
        match.reset();
        bench.ResumeTiming();
    }
    bench.counters["load_ms"] = 1000 * loadSeconds /
                                double(std::max<std::int64_t>(bench.iterations(), 1));
}
BENCHMARK(BM_FirstMovingTick)
    ->ArgName("town")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace equilo
