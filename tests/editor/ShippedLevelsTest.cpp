// SPDX-License-Identifier: GPL-3.0-or-later
// Every level in levels/ is won by its key script under equilo-sim, and can
// be opened in the editor.

#include "EditorFixture.h"

#include "render/WindowPictures.h"
#include "world/LevelReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

namespace equilo::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> shippedLevels()
{
    std::vector<fs::path> levels;
    for (const auto &entry : fs::directory_iterator(EQUILO_LEVELS_DIR))
        if (entry.path().extension() == ".eqv")
            levels.push_back(entry.path());
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::string runCapturing(const std::string &command)
{
    std::string out;
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

std::string quoted(const fs::path &p) { return "'" + p.string() + "'"; }

TEST(ShippedLevelsTest, AtLeastSixLevelsEachWithItsKeyScript)
{
    const auto levels = shippedLevels();
    EXPECT_GE(levels.size(), 6u);
    for (const fs::path &level : levels) {
        fs::path keys = level;
        keys.replace_extension(".keys");
        EXPECT_TRUE(fs::exists(keys)) << keys;
    }
}

TEST(ShippedLevelsTest, EveryLevelIsWonByItsKeyScript)
{
    for (const fs::path &level : shippedLevels()) {
        SCOPED_TRACE(level.filename().string());
        fs::path keys = level;
        keys.replace_extension(".keys");
        std::ifstream in(keys);
        std::string first;
        std::getline(in, first);
        std::smatch seed;
        ASSERT_TRUE(std::regex_match(first, seed, std::regex(R"(# seed (\d+))"))) << first;
        const std::string out = runCapturing(std::string(EQUILO_SIM) + " --seed " + seed[1].str() +
                                             " --keys " + quoted(keys) + " " + quoted(level) +
                                             " 2>/dev/null");
        const auto lastLine = out.substr(out.find_last_of('\n', out.size() - 2) + 1);
        EXPECT_NE(lastLine.find("\"result\":0,"), std::string::npos) << lastLine;
        std::smatch counts;
        ASSERT_TRUE(
            std::regex_search(lastLine, counts, std::regex(R"("caught":(\d+),"badguys":(\d+))")));
        EXPECT_EQ(counts[1].str(), counts[2].str());
        EXPECT_NE(counts[2].str(), "0") << "a level without red circles is no game";
    }
}

TEST(ShippedLevelsTest, EveryLevelOpensInTheEditor)
{
    EditorFixture f;
    for (const fs::path &level : shippedLevels()) {
        SCOPED_TRACE(level.filename().string());
        f.state.level.release();
        const LevelReadOutcome outcome = readLevel(f.state, f.catalogue, level.string(), 1);
        EXPECT_TRUE(outcome.ok);
        EXPECT_LE(f.state.level.subjectCount, kSubjectLimit);
        EXPECT_GT(f.state.level.areaRight - f.state.level.areaLeft, 0);
    }
}

} // namespace
} // namespace equilo::test
