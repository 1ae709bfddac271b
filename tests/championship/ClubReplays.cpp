// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/championship/ClubReplays.h"

#include "championship/PgConnection.h"
#include "gamewindow/HeadlessMatch.h"
#include "gamewindow/ReplayCheck.h"
#include "match/Motion.h"
#include "match/Score.h"
#include "tools/club/ClubLevels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace equilo::testing {

namespace {

// The player at (100, 100); a red circle touching him, or one far away.
const char *kTouchingLevel = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                             "0 100 100\n1 125 110\n0 4\n";
// Differs from the level above only in the red circle's place. It is 200 to the right and 50 down
// from the player instead of 25 and 10, so it is not caught before his charge goes off.
const char *kFarLevel = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                        "0 100 100\n1 300 150\n0 4\n";

constexpr int kSpace = 32;
constexpr int kEsc = 27;

// Writes a level into the test directory and gives its path. The process id in the name keeps test
// programs running side by side from overwriting each other's files. The stream is a temporary,
// closed at the end of its statement, so the file is complete when the path is returned.
std::string levelFile(const char *name, const char *text)
{
    const std::string path = ::testing::TempDir() + "club-" + name + "-" + std::to_string(::getpid()) +
                             ".eqv";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    return path;
}

} // namespace

Replay playedReplay(PlayedMatch kind, const std::string &player, std::int64_t seed, std::int32_t score)
{
    // Written once per process, on the first call; later calls reuse the paths.
    static const std::string touching = levelFile("touching", kTouchingLevel);
    static const std::string far = levelFile("far", kFarLevel);

    HeadlessMatch match;
    match.seed = seed;
    match.drawn = false;
    // Ends a match that goes on longer than planned, so that it fails the check of the result
    // below instead of running on.
    match.maxTicks = 20;
    // A victory needs no keys because the circle already touches the player. The match left early
    // uses the same level and relies on Esc coming first.
    match.levelPath = kind == PlayedMatch::Defeat ? far : touching;
    if (kind == PlayedMatch::Defeat)
        match.keys = {{2, kSpace}, {3, kSpace}};
    else if (kind == PlayedMatch::Left)
        match.keys = {{1, kEsc}};
    const HeadlessOutcome outcome = playHeadless(headlessCatalogue(), headlessPictures(), match);
    if (!outcome.replay)
        throw std::runtime_error("the match was not recorded");
    Replay replay = *outcome.replay;
    // Indexed by PlayedMatch, so the entries must keep the order of that enum: Victory, Defeat,
    // Left.
    const MatchResult expected[] = {MatchResult::Victory, MatchResult::Defeat, MatchResult::None};
    if (replay.match.result != expected[int(kind)])
        throw std::runtime_error("the match came out otherwise: " +
                                 std::to_string(storedMatchResult(replay.match.result)));
    replay.player = player;
    // Only the claim is changed; the recorded play stays as it was. The default of -1 keeps the
    // match's own score, while 0 is a claim like any other.
    if (score >= 0 && kind == PlayedMatch::Victory)
        replay.match.score = score;
    return replay;
}

// Plays the level's key script and insists on a victory. A line "# seed 7" sets the seed, other
// lines starting with a separate "#" and empty lines are skipped, and "12 Left" becomes key 37 at
// tick 12. A bad number or an unknown key name throws. A script that cannot be opened simply gives
// no keys.
ScriptedVictory scriptedVictory(const std::string &level, const std::string &player)
{
    static const std::map<std::string, int> kNames = {
        {"Left", 37}, {"Up", 38}, {"Right", 39}, {"Down", 40}};
    const std::string base = std::string(EQUILO_LEVELS_DIR) + "/" + level;
    HeadlessMatch match;
    match.drawn = false;
    match.levelPath = base + ".eqv";
    std::ifstream script(base + ".keys");
    for (std::string line; std::getline(script, line);) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        if (first == "#" && second == "seed")
            words >> match.seed;
        else if (first != "#" && !first.empty())
            match.keys.push_back({std::stoll(first), kNames.at(second)});
    }
    const HeadlessOutcome outcome = playHeadless(headlessCatalogue(), headlessPictures(), match);
    if (!outcome.replay || outcome.replay->match.result != MatchResult::Victory)
        throw std::runtime_error("the key script of " + level + " did not win");
    ScriptedVictory victory{*outcome.replay, 0};
    Replay &replay = victory.replay;
    replay.player = player;
    // The time has to be set before the score, which is worked out from it. Both scores below use
    // the same final state and differ only in the time they are given.
    replay.match.elapsedMs = shortestPlayMs(replay.match.ticks);
    replay.match.score = matchScore(outcome.finalState, replay.match.elapsedMs);
    victory.ticksScore = matchScore(outcome.finalState, replay.match.ticks * kTimerIntervalMs);
    return victory;
}

FinishedMatch outcomeOf(const Replay &replay)
{
    FinishedMatch outcome;
    // A match left early counts as no result, whatever the replay says.
    outcome.result = replay.match.leftEarly ? MatchResult::None : replay.match.result;
    outcome.caught = replay.match.caught;
    outcome.score = replay.match.score;
    return outcome;
}

std::string touchingTownBytes() { return kTouchingLevel; }
std::string farTownBytes() { return kFarLevel; }

void registerTestTowns(const std::string &adminConninfo)
{
    ShippedLevels towns;
    // The identities are worked out from the same bytes that playedReplay writes to its files, so
    // the club recognises the towns in those replays. Bytes that are no level make value() throw.
    for (const auto &[name, bytes] :
         {std::pair{"touching", touchingTownBytes()}, {"far", farTownBytes()}})
        towns.levels.push_back({levelIdentity(bytes, headlessCatalogue()).value(), name, bytes});
    PgConnection admin(adminConninfo);
    registerShippedLevels(admin, towns);
}

} // namespace equilo::testing
