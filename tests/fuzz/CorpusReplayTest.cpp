// SPDX-License-Identifier: GPL-3.0-or-later
// Every file of the seed corpus (the shipped levels and the hand-made inputs
// beside this file) goes through the fuzz target's entry point, so that an
// input which once broke the reader stays mended in the ordinary test build.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

std::vector<std::filesystem::path> corpusFiles(const std::filesystem::path &folder,
                                               const std::string &extension)
{
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension))
            files.push_back(entry.path());
    return files;
}

void replay(const std::vector<std::filesystem::path> &files)
{
    for (const std::filesystem::path &file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A broken invariant aborts the program, which fails the test.
        EXPECT_EQ(
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()),
            0);
    }
}

TEST(FuzzCorpusReplay, ShippedLevels)
{
    const auto files = corpusFiles(std::filesystem::path(EQUILO_SOURCE_ROOT) / "levels", ".eqv");
    ASSERT_GE(files.size(), 6u);
    replay(files);
}

TEST(FuzzCorpusReplay, HandMadeInputs)
{
    const auto files = corpusFiles(std::filesystem::path(EQUILO_SOURCE_ROOT) / "tests/fuzz/corpus", "");
    ASSERT_GE(files.size(), 5u);
    replay(files);
}

} // namespace
