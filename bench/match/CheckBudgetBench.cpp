// SPDX-License-Identifier: GPL-3.0-or-later
// The check of the costliest replays the format allows: each holds the most
// subjects a level may (4,096) for the most ticks a check plays of so many
// (kMaxCheckedSubjectTicks / 4,096: longer ones are refused unplayed), and
// must be refused once its match goes beyond the check's budget of contact
// tests (kMaxCheckedContactTests), or checked within it. The match is played
// and judged as checkReplay plays and judges it. "seconds" is the whole
// check, the level's reading included; "tests" the contact tests it made;
// "ns_per_test" the one divided by the other; the label is the verdict.
// - pile: 4,194,304 obstacles (the most a level holds) piled on one spot,
//   with 4,096 subjects (the most) inside the pile;
// - pile among others: the same obstacles, one in eight in the pile and
//   the others scattered about the area, so that the pile's are far apart
//   in memory;
// - packed crowd: 4,096 subjects in 100 x 100 pixels;
// - idle crowd: 4,096 subjects far apart, who never meet.
// In each, one red circle far from the others keeps the match going; the
// piles and crowds are yellow ellipses and the player.
#include "bench/BenchWorld.h"
#include "gamewindow/ReplayCheck.h"
#include "world/ReplayFile.h"
#include "world/Version.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>

namespace equilo {
namespace {

enum class Worst { Pile, PileAmongOthers, PackedCrowd, IdleCrowd };

constexpr int kMostObstacles = 1 << 22;
constexpr int kMostSubjects = 4096;

std::string worstLevel(Worst worst)
{
    const int side = worst == Worst::IdleCrowd ? 400'000 : 40'000;
    const bool piled = worst == Worst::Pile || worst == Worst::PileAmongOthers;
    const int obstacles = piled ? kMostObstacles : 1;
    std::string text = "0 0 2\n0 0 " + std::to_string(side) + ' ' + std::to_string(side) + "\n0 0\n" +
                       std::to_string(obstacles) + " 1 " + std::to_string(kMostSubjects) + " 1\n";
    text.reserve(std::size_t(obstacles) * 16 + 65536);
    std::mt19937 random(31);
    std::uniform_int_distribution<int> anywhere(0, side - 200);
    for (int k = 0; k < obstacles; ++k) {
        if (!piled) {
            text += "4 -100 -100\n";
        } else if (worst == Worst::Pile || k % 8 == 0) {
            // 96 x 120 towers, each holding the box (2040..2072, 2040..2072).
            text += "25 " + std::to_string(2000 + k % 16) + ' ' + std::to_string(2000 + k / 16 % 16) +
                    '\n';
        } else {
            text += "25 " + std::to_string(anywhere(random)) + ' ' + std::to_string(anywhere(random)) +
                    '\n';
        }
    }
    text += "0 0 0\n";
    for (int i = 0; i < kMostSubjects; ++i) {
        int x = 0, y = 0;
        switch (worst) {
        case Worst::Pile:
        case Worst::PileAmongOthers:
            x = 2040 + i % 5;
            y = 2040 + i / 5 % 5;
            break;
        case Worst::PackedCrowd:
            x = 2000 + anywhere(random) % 68;
            y = 2000 + anywhere(random) % 68;
            break;
        case Worst::IdleCrowd:
            x = 1000 + (i % 64) * 4000;
            y = 1000 + (i / 64) * 4000;
            break;
        }
        // One red circle, far from everyone, keeps the match going.
        if (i == 1)
            x = y = side - 100;
        text += std::to_string(i == 0   ? 0
                               : i == 1 ? 1
                                        : 2) +
                ' ' + std::to_string(x) + ' ' + std::to_string(y) + '\n';
    }
    text += "0 4\n";
    return text;
}

void BM_CheckWorstReplay(benchmark::State &state)
{
    const Worst worst = Worst(state.range(0));
    Replay replay;
    replay.rulesVersion = std::string(programVersion);
    replay.source = ReplayLevelSource::LevelFile;
    replay.levelBytes = worstLevel(worst);
    replay.seed = 1'700'000'000;
    replay.match.ticks = kMaxCheckedSubjectTicks / kMostSubjects;
    replay.match.elapsedMs = replay.match.ticks * 100;
    if (replay.levelBytes.size() > kMaxReplayLevelBytes) {
        state.SkipWithError("the level is beyond what a replay holds");
        return;
    }
    const std::uint64_t budget = kMaxCheckedContactTests;
    double seconds = 0;
    std::uint64_t tests = 0;
    std::string verdict;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        HeadlessMatch match;
        match.replay = &replay;
        match.drawn = false;
        match.contactTestLimit = budget;
        const HeadlessOutcome played = playHeadless(benchCatalogue(), benchPictures(), match);
        verdict = judgePlayedReplay(replay, played, budget).mismatch;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        tests += played.contactTests;
    }
    const double runs = double(state.iterations());
    state.counters["seconds"] = seconds / runs;
    state.counters["tests"] = double(tests) / runs;
    state.counters["ns_per_test"] = 1e9 * seconds / double(tests);
    state.SetLabel(verdict);
}
BENCHMARK(BM_CheckWorstReplay)
    ->ArgName("worst")
    ->DenseRange(int(Worst::Pile), int(Worst::IdleCrowd))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace equilo
