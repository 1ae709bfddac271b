// SPDX-License-Identifier: GPL-3.0-or-later
// The campaign's district of a club's own towns on a throw-away server: a
// town one machine publishes and the administrator approves is listed on
// another machine, its file kept there and its best run the club's.

#include "championship/ClubPlayers.h"
#include "gamewindow/HeadlessMatch.h"
#include "gamewindow/ReplayCheck.h"
#include "platform/ScriptedToolkit.h"
#include "shell/CampaignModel.h"
#include "tests/championship/ClubFixture.h"
#include "tools/club/ClubLevels.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace equilo::testing {
namespace {

using ClubDistrict = ClubFixture;

// Towns of a player's own making, won at the second tick: the player
// stands a pixel from the red circle.
const std::string kApprovedTown = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                  "0 100 100\n1 124 110\n0 4\n";
const std::string kPublishedTown = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                   "0 100 100\n1 123 110\n0 4\n";

Replay victoryOn(const std::string &bytes, const std::string &player, std::int32_t score)
{
    const std::string path = ::testing::TempDir() + "club-district-" + std::to_string(::getpid()) +
                             ".eqv";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    HeadlessMatch match;
    match.seed = 41;
    match.drawn = false;
    match.maxTicks = 20;
    match.levelPath = path;
    const HeadlessOutcome outcome = playHeadless(headlessCatalogue(), headlessPictures(), match);
    std::remove(path.c_str());
    if (!outcome.replay || outcome.replay->match.result != MatchResult::Victory)
        throw std::runtime_error("the match on the town was not a victory");
    Replay replay = *outcome.replay;
    replay.player = player;
    replay.match.score = score;
    return replay;
}

std::string fileText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ClubDistrict, AnApprovedTownIsKeptOnAnotherMachineWithTheClubsBest)
{
    ScriptedToolkit toolkitA, toolkitB;
    ClubPlayers a(machineConninfo(), toolkitA, server->folder() / "a.db", ClubKeyCost::minimum());
    ClubPlayers b(machineConninfo(), toolkitB, server->folder() / "b.db", ClubKeyCost::minimum());
    ASSERT_EQ(a.connect(), ClubProblem::None);
    ASSERT_EQ(b.connect(), ClubProblem::None);
    ASSERT_TRUE(a.registerPlayer("Вася", "pw"));
    ASSERT_TRUE(b.registerPlayer("Петя", "pw"));
    const ObjectCatalogue &catalogue = headlessCatalogue();
    const LevelIdentifier identify = levelIdentifierOf(catalogue);
    ASSERT_TRUE(a.publishLevel("Вокзал", kApprovedTown, catalogue));
    ASSERT_TRUE(a.publishLevel("Черновик", kPublishedTown, catalogue));
    const LevelIdentity approved = identify(kApprovedTown).value();
    const LevelIdentity published = identify(kPublishedTown).value();
    const Replay won = victoryOn(kApprovedTown, "Вася", 640);
    a.applyRecordedMatch(outcomeOf(won), won, checkReplay(won));
    verifyNow();
    const ClubAdminOutcome approval = approveClubLevel(server->adminConninfo(), approved);
    ASSERT_TRUE(approval.ok) << approval.message;

    // Machine B: the campaign without towns of its own, and the club's.
    const std::optional<std::vector<ClubLevel>> levels = b.clubLevels();
    ASSERT_TRUE(levels);
    CampaignModel model(Campaign{}, server->folder().string(), catalogue, identify);
    const ClubTownCache cache(server->folder() / "b-data" / "club-towns");
    int asked = 0;
    const auto fetch = [&](const LevelIdentity &identity) {
        ++asked;
        return b.levelBody(identity);
    };
    model.addClubDistrict(*levels, cache, fetch, catalogue, identify);
    ASSERT_EQ(model.entries().size(), 1u) << "only the approved town, not the one only published";
    const CampaignEntry &town = model.entries()[0];
    EXPECT_EQ(model.town(town).nameRu, "Вокзал");
    EXPECT_EQ(town.level, approved);
    EXPECT_EQ(fileText(town.file.path), kApprovedTown);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(std::filesystem::exists(cache.fileOf(published)));

    model.showProgress(b, "Петя");
    EXPECT_EQ(town.state, CampaignTownState::Open);
    ASSERT_TRUE(town.best);
    EXPECT_EQ(town.best->login, "Вася");
    EXPECT_EQ(town.best->figures.bestScore, 640);
    EXPECT_FALSE(town.mine.won);

    // Opened again, the kept file plays: the club is not asked for it.
    CampaignModel again(Campaign{}, server->folder().string(), catalogue, identify);
    again.addClubDistrict(*levels, cache, fetch, catalogue, identify);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(again.entries().size(), 1u);
    EXPECT_EQ(again.entries()[0].file.status, CampaignTownStatus::Playable);
}

} // namespace
} // namespace equilo::testing
