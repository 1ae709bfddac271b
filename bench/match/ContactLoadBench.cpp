// SPDX-License-Identifier: GPL-3.0-or-later
// The contact pass where the most contacts fall, beside the plain loop that
// tests every subject against every subject and obstacle:
// - the stacked town: 1,000 / 4,000 / 16,000 obstacles piled on one spot
//   with the player steered to rest inside the pile (so every tick he meets
//   each of them), and 24 citizens about a 4,000 x 4,000 area;
// - the packed crowd: 1,000 / 4,000 / 4,096 subjects (4,096 is the most a
//   level file holds) in a 300 x 300 area, all of them yellow ellipses but
//   the player.
// Each level is written as a level file and read by the game's reader.
// "indexed" is one tick of the game's own contact loop (the index kept up
// to date, each subject's move and contact pass); "plain" is the same loop
// with the plain scan. "per_tick" is the time of one tick; "tests_per_tick"
// the contact tests the indexed pass made.
#include "bench/BenchWorld.h"
#include "match/ContactIndex.h"
#include "match/Contacts.h"
#include "match/MatchEvents.h"
#include "match/Motion.h"
#include "tests/match/PlainContactPass.h"
#include "world/LevelReader.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace equilo {
namespace {

// The level file of a town: the header, then the obstacles, then the subjects.
std::string levelText(int side, const std::string &obstacles, int obstacleCount,
                      const std::string &subjects, int subjectCount)
{
    return "0 0 2\n0 0 " + std::to_string(side) + ' ' + std::to_string(side) + "\n0 0\n" +
           std::to_string(obstacleCount) + " 1 " + std::to_string(subjectCount) + " 1\n" + obstacles +
           "0 0 0\n" + subjects + "0 4\n";
}

std::string stackedTown(int stacked)
{
    std::mt19937 random{unsigned(stacked)};
    std::uniform_int_distribution<int> jitter(0, 15);
    std::uniform_int_distribution<int> place(0, 4000 - 33);
    std::string obstacles;
    // 96 x 120 towers, each a few pixels from the others: every one holds
    // the player's box at (2040, 2040), which lies across the lines x = 2048
    // and y = 2048, as cells of any size from 32 to 2,048 pixels divide it.
    for (int k = 0; k < stacked; ++k)
        obstacles += "25 " + std::to_string(2000 + jitter(random)) + ' ' +
                     std::to_string(2000 + jitter(random)) + '\n';
    std::string subjects = "0 2040 2040\n";
    for (int i = 1; i < 25; ++i)
        subjects += std::to_string(1 + i % 3) + ' ' + std::to_string(place(random)) + ' ' +
                    std::to_string(place(random)) + '\n';
    return levelText(4000, obstacles, stacked, subjects, 25);
}

std::string packedCrowd(int count)
{
    std::mt19937 random{unsigned(count)};
    std::uniform_int_distribution<int> place(0, 300 - 33);
    std::string subjects;
    for (int i = 0; i < count; ++i)
        subjects += std::string(i == 0 ? "0 " : "2 ") + std::to_string(place(random)) + ' ' +
                    std::to_string(place(random)) + '\n';
    return levelText(300, "4 -1000 -1000\n", 1, subjects, count);
}

MatchState readTown(const std::string &text)
{
    MatchState state;
    state.view = {};
    state.view.viewRight = 622;
    state.view.viewBottom = 273;
    state.run.editorMode = false;
    if (!readLevelFromBytes(state, benchCatalogue(), text, 1'700'000'000).ok)
        return {};
    return state;
}

enum class Pass { Indexed, Plain };

void runTown(benchmark::State &bench, MatchState state, Pass pass, bool playerAtRest)
{
    if (state.level.subjects().empty()) {
        bench.SkipWithError("the town could not be read");
        return;
    }
    if (playerAtRest)
        state.level.subjectStorage[0].vx = state.level.subjectStorage[0].vy = 0;
    MatchEvents unheard;
    ContactIndex index;
    const int count = int(state.level.subjects().size());
    index.refresh(state);
    const std::uint64_t testsBefore = index.testsMade();
    for (auto _ : bench) {
        if (pass == Pass::Indexed) {
            index.refresh(state);
            for (int i = 0; i < count; ++i) {
                move(state.level.subjectStorage[std::size_t(i)], kTimerIntervalMs);
                resolveContacts(state, i, kTimerIntervalMs, unheard, index);
            }
        } else {
            for (int i = 0; i < count; ++i) {
                move(state.level.subjectStorage[std::size_t(i)], kTimerIntervalMs);
                test::resolveContactsByScan(state, i, kTimerIntervalMs, unheard);
            }
        }
        benchmark::DoNotOptimize(state.level.subjectStorage.data());
    }
    bench.counters["per_tick"] = benchmark::Counter(
        double(bench.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (pass == Pass::Indexed)
        bench.counters["tests_per_tick"] = double(index.testsMade() - testsBefore) /
                                           double(std::max<std::int64_t>(bench.iterations(), 1));
}

void BM_StackedTown(benchmark::State &bench)
{
    runTown(bench, readTown(stackedTown(int(bench.range(0)))), Pass(bench.range(1)), true);
}
BENCHMARK(BM_StackedTown)
    ->ArgNames({"stacked", "plain"})
    ->ArgsProduct({{1'000, 4'000, 16'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_PackedCrowd(benchmark::State &bench)
{
    runTown(bench, readTown(packedCrowd(int(bench.range(0)))), Pass(bench.range(1)), false);
}
BENCHMARK(BM_PackedCrowd)
    ->ArgNames({"subjects", "plain"})
    ->ArgsProduct({{1'000, 4'000, 4'096}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace equilo
