// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a second of the level reader's fuzz target (read in play and editor
// mode, then the write -> read -> write round trip, all in memory) over its
// seed corpus: the shipped levels and the hand-made inputs. "runs" is the
// rate of inputs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

// The same inputs as the corpus replay test: the level files among the
// shipped levels (not their key scripts, notes or tools), and every
// hand-made input.
std::vector<std::string> seedCorpus()
{
    std::vector<std::string> inputs;
    const std::filesystem::path root(EQUILO_SOURCE_ROOT);
    const auto add = [&inputs](const std::filesystem::path &folder, const char *extension) {
        for (const auto &entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file() || (extension && entry.path().extension() != extension))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    };
    add(root / "levels", ".eqv");
    add(root / "tests/fuzz/corpus", nullptr);
    return inputs;
}

void BM_FuzzRuns(benchmark::State &state)
{
    const std::vector<std::string> inputs = seedCorpus();
    if (inputs.empty()) {
        state.SkipWithError("no seed corpus");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string &input = inputs[next];
        benchmark::DoNotOptimize(
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(input.data()), input.size()));
        next = (next + 1) % inputs.size();
    }
    state.counters["runs"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["inputs"] = double(inputs.size());
}
BENCHMARK(BM_FuzzRuns);

} // namespace
