// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one match tick: the random level and a crowded town of 25
// subjects among 2,000 obstacles, 10,000 ticks a run. "per_tick" is the time
// of one tick.
#include "bench/BenchWorld.h"
#include "gamewindow/MatchSession.h"
#include "platform/ScriptedToolkit.h"
#include "render/WindowPictures.h"
#include "world/Catalogue.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace equilo {
namespace {

constexpr int kTicksPerRun = 10'000;

// 2,000 huts (64 x 64) on a grid with 40-pixel lanes, 24 citizens in the
// lanes and the player, in a 4,160 x 4,160 area.
std::string crowdedLevelPath()
{
    static const std::string path = [] {
        std::ostringstream level;
        const int columns = 40, rows = 50, cell = 104;
        level << "0 0 2\n0 0 " << columns * cell << " " << rows * cell << "\n0 0\n"
              << columns * rows << " 1 25 1\n";
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                level << "4 " << c * cell + 40 << " " << r * cell + 40 << "\n";
        level << "0 0 0\n0 4 4\n";
        for (int i = 1; i < 25; ++i)
            level << (i <= 8    ? 1
                      : i <= 16 ? 2
                                : 3)
                  << " " << 4 + (i % 6) * cell * 6 << " " << 4 + (i / 6) * cell * 10 << "\n";
        level << "0 4\n";
        const std::string file =
            (std::filesystem::temp_directory_path() / "equilo-crowded-bench.eqv").string();
        std::ofstream(file) << level.str();
        return file;
    }();
    return path;
}

// One run: show, first paint, then ticks. The match is kept going: no level
// here would end by itself, and the end test is put out of reach.
void runTicks(benchmark::State &state, bool randomLevel, bool drawing)
{
    for (auto _ : state) {
        state.PauseTiming();
        ScriptedToolkit toolkit;
        toolkit.calendar = 1'700'000'000;
        QuietHost host;
        MatchSession core(benchCatalogue(), benchPictures(), toolkit, host);
        core.state.run.loadFromFile = !randomLevel;
        core.state.run.levelPath = randomLevel ? "" : crowdedLevelPath();
        core.startRun();
        core.beginRun();
        if (!core.levelReady()) {
            state.SkipWithError("the level could not be set up");
            return;
        }
        core.state.tally.redCircleTotal = std::numeric_limits<std::int32_t>::max();
        state.ResumeTiming();
        for (int t = 0; t < kTicksPerRun; ++t) {
            if (drawing)
                core.tick();
            else
                core.tickUnseen();
        }
        benchmark::DoNotOptimize(core.state.level.subjectStorage.data());
    }
    state.counters["per_tick"] = benchmark::Counter(double(kTicksPerRun),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_RandomLevelTicks(benchmark::State &state) { runTicks(state, true, false); }
void BM_CrowdedLevelTicks(benchmark::State &state) { runTicks(state, false, false); }
void BM_RandomLevelTicksDrawn(benchmark::State &state) { runTicks(state, true, true); }
void BM_CrowdedLevelTicksDrawn(benchmark::State &state) { runTicks(state, false, true); }

BENCHMARK(BM_RandomLevelTicks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdedLevelTicks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomLevelTicksDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdedLevelTicksDrawn)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace equilo
