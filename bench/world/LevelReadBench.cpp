// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a level of a million obstacles, beside the floor: a plain
// tokenizer that only splits the same bytes into integers.

#include "world/LevelReader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace equilo {
namespace {

constexpr int kObstacles = 1'000'000;

struct BigLevel {
    std::string path;
    std::uint64_t bytes = 0;

    BigLevel()
    {
        path = (std::filesystem::temp_directory_path() / "equilo-bench-level.eqv").string();
        std::mt19937 generator(7);
        std::uniform_int_distribution<int> kind(0, 31), x(-20000, 200000), y(-20000, 200000);
        std::string text = "0 0 2\n-20000 -20000 200000 200000\n0 0\n" + std::to_string(kObstacles) +
                           " 1 1 1\n";
        for (int i = 0; i < kObstacles; ++i)
            text += std::to_string(kind(generator)) + ' ' + std::to_string(x(generator)) + ' ' +
                    std::to_string(y(generator)) + '\n';
        text += "0 0 0\n0 15 20\n0 4\n";
        std::FILE *file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size())
            std::abort();
        std::fclose(file);
        bytes = text.size();
    }
    ~BigLevel() { std::filesystem::remove(path); }
};

const BigLevel &bigLevel()
{
    static const BigLevel level;
    return level;
}

void readLevelOfAMillionObstacles(benchmark::State &state)
{
    const BigLevel &level = bigLevel();
    ObjectCatalogue catalogue;
    catalogue.fill();
    for (auto _ : state) {
        MatchState match;
        match.view.viewRight = 622;
        match.view.viewBottom = 273;
        const LevelReadOutcome outcome = readLevel(match, catalogue, level.path, 1);
        if (!outcome.ok)
            state.SkipWithError("the level did not read");
        benchmark::DoNotOptimize(match.level.obstacleStorage.data());
    }
    state.SetBytesProcessed(std::int64_t(level.bytes) * state.iterations());
}
BENCHMARK(readLevelOfAMillionObstacles)->Unit(benchmark::kMillisecond);

// The floor: the whole file in one read, its integers summed.
// Reads the whole file at once and calls number(v) for each integer: split at
// white space, digits summed into integers with no checks at all.
template <typename Number>
void plainTokens(const BigLevel &level, std::vector<char> &buffer, Number number)
{
    std::FILE *file = std::fopen(level.path.c_str(), "rb");
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), file);
    std::fclose(file);
    int value = 0;
    bool negative = false, inNumber = false;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = buffer[i];
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            inNumber = true;
        } else if (c == '-') {
            negative = true;
        } else if (inNumber) {
            number(negative ? -value : value);
            value = 0;
            negative = inNumber = false;
        }
    }
}

void plainTokenizerFloor(benchmark::State &state)
{
    const BigLevel &level = bigLevel();
    std::vector<char> buffer(level.bytes);
    for (auto _ : state) {
        long long sum = 0;
        plainTokens(level, buffer, [&sum](int v) { sum += v; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(std::int64_t(level.bytes) * state.iterations());
}
BENCHMARK(plainTokenizerFloor)->Unit(benchmark::kMillisecond);

// The floor that also stores what it reads, as the reader must: every third
// integer closes a record put in a fresh array of obstacles (the first touch
// of its pages costs as much in both).
void plainTokenizerFloorWithRecords(benchmark::State &state)
{
    const BigLevel &level = bigLevel();
    std::vector<char> buffer(level.bytes);
    for (auto _ : state) {
        std::vector<Obstacle> records;
        records.reserve(kObstacles + 16);
        std::int32_t fields[3] = {};
        int field = 0;
        plainTokens(level, buffer, [&](int v) {
            fields[field] = v;
            if (++field == 3) {
                records.push_back(
                    {fields[1], fields[2], fields[1] + fields[0], fields[2] + fields[0], nullptr});
                field = 0;
            }
        });
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(std::int64_t(level.bytes) * state.iterations());
}
BENCHMARK(plainTokenizerFloorWithRecords)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace equilo
