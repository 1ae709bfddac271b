// SPDX-License-Identifier: GPL-3.0-or-later
// Every level in levels/ is won by its key script under equilo-sim, and can
// be opened in the editor; the campaign's list names every one of them, in
// districts, and the first town is won quickly.

#include "EditorFixture.h"

#include "render/WindowPictures.h"
#include "world/Campaign.h"
#include "world/LevelReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace equilo::test {
namespace {

namespace fs = std::filesystem;

// A folder is listed in no particular order, so the paths are sorted to make the tests go through
// the levels alike on each run. Loops over an empty list would pass without checking a thing; the
// test that asks for at least six levels guards against that.
std::vector<fs::path> shippedLevels()
{
    std::vector<fs::path> levels;
    for (const auto &entry : fs::directory_iterator(EQUILO_LEVELS_DIR))
        if (entry.path().extension() == ".eqv")
            levels.push_back(entry.path());
    std::sort(levels.begin(), levels.end());
    return levels;
}

// Runs the command through the shell and returns its standard output. The exit status is dropped
// and a pipe that cannot be opened gives an empty string, so callers must judge a run by its text.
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

// Single quotes keep blanks and shell characters in a path literal; the path itself must not
// contain a single quote.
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

// The last line equilo-sim prints when the level's key script plays it.
std::string playKeyScript(const fs::path &level)
{
    fs::path keys = level;
    keys.replace_extension(".keys");
    std::ifstream in(keys);
    std::string first;
    std::getline(in, first);
    std::smatch seed;
    // The whole first line must match: "# seed 42" hands 42 to --seed. A missing script leaves the
    // line empty and ends here too.
    if (!std::regex_match(first, seed, std::regex(R"(# seed (\d+))"))) {
        // ASSERT macros cannot be used in a function that returns a value, hence the recorded
        // failure and the empty result, in which the callers' searches then find nothing.
        ADD_FAILURE() << "no seed on the first line: " << first;
        return {};
    }
    const std::string out = runCapturing(std::string(EQUILO_SIM) + " --seed " + seed[1].str() +
                                         " --keys " + quoted(keys) + " " + quoted(level) +
                                         " 2>/dev/null");
    // The search starts before the closing newline, or it would find that one and return nothing:
    // in "a\nb\n" it starts at index 2, finds the newline at 1 and returns "b\n". With no earlier
    // newline npos + 1 wraps to 0 and the whole output is returned, which also covers empty
    // output.
    return out.substr(out.find_last_of('\n', out.size() - 2) + 1);
}

// A win takes both a result of 0 and as many caught as there are bad guys. Two zeros would also be
// equal, so the total is checked against "0" separately.
TEST(ShippedLevelsTest, EveryLevelIsWonByItsKeyScript)
{
    for (const fs::path &level : shippedLevels()) {
        SCOPED_TRACE(level.filename().string());
        const std::string lastLine = playKeyScript(level);
        EXPECT_NE(lastLine.find("\"result\":0,"), std::string::npos) << lastLine;
        std::smatch counts;
        ASSERT_TRUE(
            std::regex_search(lastLine, counts, std::regex(R"("caught":(\d+),"badguys":(\d+))")));
        EXPECT_EQ(counts[1].str(), counts[2].str());
        EXPECT_NE(counts[2].str(), "0") << "a level without red circles is no game";
    }
}

Campaign shippedCampaign()
{
    const CampaignParse parse = readCampaignFile(std::string(EQUILO_LEVELS_DIR) + "/campaign.txt");
    // A failed parse is recorded but the campaign is returned all the same, so callers check that
    // it has districts before they call front().
    EXPECT_TRUE(parse.ok) << parse.detail;
    return parse.campaign;
}

TEST(ShippedLevelsTest, TheCampaignPlaysEveryLevelOnceInDistricts)
{
    // The fixture serves here as a plain object, for its catalogue, against which each town's file
    // is checked.
    EditorFixture f;
    const Campaign campaign = shippedCampaign();
    EXPECT_GE(campaign.districts.size(), 5u);
    std::set<std::string> named;
    std::size_t towns = 0;
    for (const CampaignDistrict &district : campaign.districts) {
        for (const CampaignTown &town : district.towns) {
            SCOPED_TRACE(town.file);
            ++towns;
            EXPECT_TRUE(named.insert(town.file).second) << "named twice";
            const CampaignTownFile file = campaignTownFile(EQUILO_LEVELS_DIR, town, f.catalogue);
            EXPECT_EQ(file.status, CampaignTownStatus::Playable) << campaignTownProblem(file);
        }
    }
    EXPECT_GE(towns, 30u);
    std::set<std::string> files;
    for (const fs::path &level : shippedLevels())
        files.insert(level.filename().string());
    // Equal sets check both directions: a town whose file is not in the folder and a file that no
    // town names both fail.
    EXPECT_EQ(named, files) << "every shipped level is a town of the campaign";
    ASSERT_FALSE(campaign.districts.empty());
    ASSERT_FALSE(campaign.districts.front().towns.empty());
    EXPECT_TRUE(campaign.districts.front().towns.front().openFromStart);
}

// The subjects of each kind in the level.
std::map<SubjectKind, int> subjectsOf(EditorFixture &f, const std::string &path)
{
    // The fixture is shared by successive towns, so the level read before is released first. The
    // new one stays in f.state after the return, and the caller measures its area there.
    f.state.level.release();
    std::map<SubjectKind, int> kinds;
    if (!readLevel(f.state, f.catalogue, path, 1).ok) {
        ADD_FAILURE() << path;
        return kinds;
    }
    for (const Subject &subject : f.state.level.subjects())
        ++kinds[subject.kind];
    return kinds;
}

// The first district teaches one thing a town: the first is won in under a
// minute with nobody in the way, the green squares and the yellow ellipses
// come in towns of their own, and a town larger than the view comes last.
TEST(ShippedLevelsTest, TheFirstDistrictBringsOneThingATown)
{
    EditorFixture f;
    const Campaign campaign = shippedCampaign();
    ASSERT_FALSE(campaign.districts.empty());
    const std::vector<CampaignTown> &towns = campaign.districts.front().towns;
    ASSERT_GE(towns.size(), 6u);
    const fs::path first = fs::path(EQUILO_LEVELS_DIR) / towns.front().file;
    const std::string lastLine = playKeyScript(first);
    std::smatch ticks;
    // The pattern wants the result of 0 right after the ticks, so a lost game does not match.
    // Under 600 ticks of 100 ms is under 60 seconds.
    ASSERT_TRUE(std::regex_search(lastLine, ticks, std::regex(R"("ticks":(\d+),"result":0,)")))
        << lastLine;
    EXPECT_LT(std::stoi(ticks[1].str()), 600) << "a tick is 100 ms";
    const auto firstKinds = subjectsOf(f, first.string());
    EXPECT_EQ(firstKinds.size(), 2u) << "only the policeman and red circles";

    // These hold the index of the first town with each kind, -1 until one is found; the `< 0`
    // tests below keep later towns from replacing it.
    int greenTown = -1, yellowTown = -1;
    for (int i = 0; i < int(towns.size()); ++i) {
        const std::string path = (fs::path(EQUILO_LEVELS_DIR) / towns[std::size_t(i)].file).string();
        const auto kinds = subjectsOf(f, path);
        if (greenTown < 0 && kinds.count(SubjectKind::GreenSquare))
            greenTown = i;
        if (yellowTown < 0 && kinds.count(SubjectKind::YellowEllipse))
            yellowTown = i;
        // The view is 622 by 273; exceeding it in one direction is enough, and an area of exactly
        // that size is not larger.
        const bool largerThanTheView = f.state.level.areaRight - f.state.level.areaLeft > 622 ||
                                       f.state.level.areaBottom - f.state.level.areaTop > 273;
        // The comparison works both ways: the last town must be larger than the view, and no town
        // before it may be.
        EXPECT_EQ(largerThanTheView, i + 1 == int(towns.size())) << path;
    }
    // Above 0 rules out both -1, a kind that never comes, and 0, the first town, which is to have
    // neither.
    EXPECT_GT(greenTown, 0);
    EXPECT_GT(yellowTown, 0);
    EXPECT_NE(greenTown, yellowTown) << "one new thing a town";
}

TEST(ShippedLevelsTest, EveryLevelOpensInTheEditor)
{
    EditorFixture f;
    for (const fs::path &level : shippedLevels()) {
        SCOPED_TRACE(level.filename().string());
        f.state.level.release();
        const LevelReadOutcome outcome = readLevel(f.state, f.catalogue, level.string(), 1);
        // A failed read is recorded without leaving the loop, so one bad level does not hide the
        // others.
        EXPECT_TRUE(outcome.ok);
        EXPECT_LE(f.state.level.subjectCount, kSubjectLimit);
        EXPECT_GT(f.state.level.areaRight - f.state.level.areaLeft, 0);
    }
}

} // namespace
} // namespace equilo::test
