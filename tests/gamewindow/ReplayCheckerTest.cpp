// SPDX-License-Identifier: GPL-3.0-or-later
// One checker checks replay after replay on one headless core: nothing of
// one check (its level, zoom, charge, a refused level, a doctored claim)
// reaches the next, so each verdict is the one a check of its own gives.
#include "gamewindow/HeadlessMatch.h"
#include "gamewindow/ReplayCheck.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace equilo::test {
namespace {

std::vector<HeadlessMatch> variedMatches()
{
    std::vector<HeadlessMatch> matches;
    const std::string levels = EQUILO_LEVELS_DIR;
    const char *files[] = {nullptr, "01-square.eqv", "06-night-city.eqv", nullptr, "03-market.eqv"};
    for (int i = 0; i < 10; ++i) {
        HeadlessMatch match;
        match.drawn = false;
        match.seed = 40 + i;
        match.maxTicks = 150 + 40 * i;
        const char *file = files[i % std::size(files)];
        match.randomTown = file == nullptr;
        if (file)
            match.levelPath = levels + "/" + file;
        std::mt19937 draw(static_cast<unsigned>(i));
        const int codes[] = {37, 38, 39, 40, 37, 38, 39, 40, 107, 109, 32};
        for (std::int64_t tick = 1; tick <= match.maxTicks; ++tick)
            if (draw() % 3 == 0)
                match.keys.push_back({tick, codes[draw() % (i % 2 ? std::size(codes) : 10)]});
        matches.push_back(std::move(match));
    }
    return matches;
}

std::vector<Replay> variedReplays()
{
    std::vector<Replay> replays;
    for (const HeadlessMatch &match : variedMatches()) {
        const HeadlessOutcome played = playHeadless(testCatalogue(), testPictures(), match);
        EXPECT_TRUE(played.replay);
        replays.push_back(played.replay.value_or(Replay{}));
    }
    // Refused ones between them: a doctored catch, a level that is no level.
    Replay doctored = replays[2];
    doctored.match.caught += 1;
    replays.insert(replays.begin() + 3, doctored);
    Replay garbage = replays[1];
    garbage.source = ReplayLevelSource::LevelFile;
    garbage.levelBytes = "garbage";
    replays.insert(replays.begin() + 6, garbage);
    Replay zoomed = replays[0];
    zoomed.startZoom = 5;
    replays.push_back(zoomed);
    return replays;
}

TEST(ReplayChecker, EachVerdictIsTheOneACheckOfItsOwnGives)
{
    const std::vector<Replay> replays = variedReplays();
    std::vector<ReplayVerdict> alone;
    for (const Replay &replay : replays)
        alone.push_back(checkReplay(replay, testCatalogue(), testPictures()));
    int held = 0;
    for (const ReplayVerdict &verdict : alone)
        held += verdict.holds;
    ASSERT_GE(held, 8);
    ASSERT_LT(held, int(replays.size()));

    ReplayChecker checker(testCatalogue(), testPictures());
    for (int round = 0; round < 2; ++round)
        for (std::size_t n = 0; n < replays.size(); ++n) {
            const std::size_t i = round == 0 ? n : replays.size() - 1 - n;
            const ReplayVerdict shared = checker.check(replays[i]);
            EXPECT_EQ(shared.holds, alone[i].holds) << i;
            EXPECT_EQ(shared.mismatch, alone[i].mismatch) << i;
            EXPECT_EQ(shared.ticksScore, alone[i].ticksScore) << i;
        }
}

// The matches of key scripts, one after another on one core, each as a
// core of its own plays it (a match that ended closed the window).
TEST(ReplayChecker, AHeadlessPlayerPlaysEachMatchAsACoreOfItsOwn)
{
    const std::vector<HeadlessMatch> matches = variedMatches();
    HeadlessPlayer player(testCatalogue(), testPictures());
    int ended = 0;
    for (const HeadlessMatch &match : matches) {
        const HeadlessOutcome alone = playHeadless(testCatalogue(), testPictures(), match);
        const HeadlessOutcome shared = player.play(match);
        ASSERT_TRUE(alone.replay && shared.replay);
        EXPECT_EQ(*shared.replay, *alone.replay) << match.seed;
        EXPECT_EQ(shared.ticksPlayed, alone.ticksPlayed) << match.seed;
        ended += alone.finalState.tally.result != MatchResult::None;
    }
    EXPECT_GE(ended, 2);
}

} // namespace
} // namespace equilo::test
