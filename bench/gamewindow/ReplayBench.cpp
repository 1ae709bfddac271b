// SPDX-License-Identifier: GPL-3.0-or-later
// Replays of busy matches: their size (the counters bytes and
// bytes_without_level) for 1, 5 and 10 minutes of play with a storm of keys,
// the time to check one, and the check's pace on a replay that only waits,
// the longest a hostile replay can keep it busy being kMaxReplayTicks ticks.
#include "../BenchWorld.h"
#include "gamewindow/HeadlessMatch.h"
#include "gamewindow/ReplayCheck.h"
#include "world/RulesVersion.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <tuple>

namespace equilo {
namespace {

// A player hammering the keys: up to three key-downs a tick (arrows held
// with the keyboard's repeat, zoom). No grenade: a storm of them soon blows
// the player up and ends the match.
std::vector<ReplayKey> keyStorm(std::int64_t ticks, unsigned seed)
{
    std::mt19937 random(seed);
    const int codes[] = {37, 38, 39, 40, 37, 38, 39, 40, 107, 109};
    std::vector<ReplayKey> keys;
    for (std::int64_t tick = 1; tick <= ticks; ++tick) {
        const int count = int(random() % 4);
        for (int i = 0; i < count; ++i)
            keys.push_back({tick, codes[random() % std::size(codes)]});
    }
    return keys;
}

// A player steering as players do: an arrow held for a moment (the
// keyboard's repeat giving three key-downs a tick), then another, a zoom
// key now and then.
std::vector<ReplayKey> heldKeys(std::int64_t ticks, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<ReplayKey> keys;
    for (std::int64_t tick = 1; tick <= ticks;) {
        const int arrow = 37 + int(random() % 4);
        const std::int64_t held = 2 + std::int64_t(random() % 19);
        for (std::int64_t t = tick; t < tick + held && t <= ticks; ++t)
            for (int repeat = 0; repeat < 3; ++repeat)
                keys.push_back({t, arrow});
        tick += held + std::int64_t(random() % 10);
        if (random() % 20 == 0 && tick <= ticks)
            keys.push_back({tick, random() % 2 ? 107 : 109});
    }
    return keys;
}

enum class Storm { Random, Held };

// The replay of a storm of that many minutes, played on the shipped level
// (the random town when none), recorded as the game records it.
const Replay &stormReplay(int minutes, const char *level, Storm storm = Storm::Random)
{
    static std::map<std::tuple<int, std::string, Storm>, Replay> made;
    const auto key = std::make_tuple(minutes, std::string(level ? level : ""), storm);
    auto found = made.find(key);
    if (found != made.end())
        return found->second;
    const std::int64_t ticks = std::int64_t(minutes) * 600;
    const std::string path = level ? std::string(EQUILO_SOURCE_DIR) + "/levels/" + level : std::string();
    HeadlessMatch match;
    match.randomTown = !level;
    match.levelPath = path;
    match.seed = 1'765'800'000;
    match.keys = storm == Storm::Random ? keyStorm(ticks, unsigned(minutes))
                                        : heldKeys(ticks, unsigned(minutes));
    match.maxTicks = ticks;
    match.drawn = false;
    HeadlessOutcome outcome = playHeadless(benchCatalogue(), benchPictures(), match);
    return made.emplace(key, outcome.replay.value_or(Replay{})).first->second;
}

void reportSize(benchmark::State &state, const Replay &replay)
{
    const std::string text = writeReplay(replay);
    state.counters["bytes"] = double(text.size());
    state.counters["bytes_without_level"] = double(text.size() - replay.levelBytes.size());
    state.counters["ticks"] = double(replay.match.ticks);
    state.counters["keys"] = double(replay.keys.size());
}

void writeStorm(benchmark::State &state, const char *level, Storm storm = Storm::Random)
{
    const Replay &replay = stormReplay(int(state.range(0)), level, storm);
    for (auto _ : state)
        benchmark::DoNotOptimize(writeReplay(replay));
    reportSize(state, replay);
}

void BM_WriteStormReplayRandomTown(benchmark::State &state) { writeStorm(state, nullptr); }
void BM_WriteStormReplayNightCity(benchmark::State &state) { writeStorm(state, "06-night-city.eqv"); }
BENCHMARK(BM_WriteStormReplayRandomTown)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteStormReplayNightCity)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);
void BM_WriteHeldKeysReplayNightCity(benchmark::State &state)
{
    writeStorm(state, "06-night-city.eqv", Storm::Held);
}
BENCHMARK(BM_WriteHeldKeysReplayNightCity)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_CheckStormReplay(benchmark::State &state)
{
    const Replay &replay = stormReplay(int(state.range(0)), "06-night-city.eqv");
    for (auto _ : state) {
        const ReplayVerdict verdict = checkReplay(replay, benchCatalogue(), benchPictures());
        if (!verdict.holds)
            state.SkipWithError(verdict.mismatch.c_str());
    }
    reportSize(state, replay);
}
BENCHMARK(BM_CheckStormReplay)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The check's pace on a match nobody plays: the rules alone, as the check
// runs them, tick after tick. The format's largest count, kMaxReplayTicks,
// takes kMaxReplayTicks / ticks_per_second seconds at most.
void BM_IdleTicksUnseen(benchmark::State &state)
{
    std::int64_t played = 0;
    for (auto _ : state) {
        HeadlessMatch match;
        match.levelPath = std::string(EQUILO_SOURCE_DIR) + "/levels/" + "01-square.eqv";
        match.seed = 14;
        match.maxTicks = state.range(0);
        match.drawn = false;
        played += playHeadless(benchCatalogue(), benchPictures(), match).ticksPlayed;
    }
    state.counters["ticks_per_second"] = benchmark::Counter(double(played), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IdleTicksUnseen)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The same pace in a crowded town of N subjects, in subject-ticks: the check
// takes on at most kMaxCheckedSubjectTicks of them.
void BM_CrowdTicksUnseen(benchmark::State &state)
{
    const int subjects = int(state.range(0));
    std::string level = "0 0 2\n0 0 8000 8000\n0 0\n1 1 " + std::to_string(subjects) +
                        " 1\n0 7000 7000\n0 0 0\n";
    for (int i = 0; i < subjects; ++i)
        level += std::to_string(i == 0 ? 0 : 1 + i % 3) + " " + std::to_string(40 + (i % 64) * 120) +
                 " " + std::to_string(40 + (i / 64) * 120) + "\n";
    level += "0 4\n";
    Replay replay;
    replay.rulesVersion = currentRulesText();
    replay.source = ReplayLevelSource::LevelFile;
    replay.levelBytes = level;
    replay.match.ticks = 2000;
    std::int64_t played = 0;
    for (auto _ : state) {
        HeadlessMatch match;
        match.replay = &replay;
        match.drawn = false;
        played += playHeadless(benchCatalogue(), benchPictures(), match).ticksPlayed;
    }
    state.counters["subject_ticks_per_second"] = benchmark::Counter(double(played) * subjects,
                                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CrowdTicksUnseen)->Arg(100)->Arg(1000)->Arg(4096)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace equilo
