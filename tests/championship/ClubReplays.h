// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Real replays for the club's tests: short matches played headless, as the
// game window plays and records them, so that the club's verifier plays them
// again exactly. Each seed makes another match.

#include "championship/ClubStore.h"
#include "world/FinishedMatch.h"
#include "world/ReplayFile.h"

#include <cstdint>
#include <string>

namespace equilo::testing {

enum class PlayedMatch {
    Victory, // a red circle caught at the second tick: 1 caught, score up to 14304
    Defeat,  // the player's own charge set off where he stands, at the third tick
    Left,    // left with Esc before the first tick
};

// The replay of that match played by player with seed; a victory claims
// score (the match gives up to kMostVictoryScore, and less claimed holds);
// the other matches score 0.
Replay playedReplay(PlayedMatch match, const std::string &player, std::int64_t seed,
                    std::int32_t score = -1);
inline constexpr std::int32_t kMostVictoryScore = 447 * 32;

// A victory on a shipped level (levels/NAME.eqv) with its key script, played
// by player; it claims the most the game's timer allows: the shortest play
// time its ticks may take, and the score the match gives for that time.
struct ScriptedVictory {
    Replay replay;
    std::int32_t ticksScore = 0; // the score for the ticks at 100 ms each
};
ScriptedVictory scriptedVictory(const std::string &level, const std::string &player);

// A result for the club made of a replay, with a fresh id.
inline ClubResult resultOf(const Replay &replay) { return clubResultOf(replay, newClubResultId()); }

// What the game window hands the championship after that match.
FinishedMatch outcomeOf(const Replay &replay);

// The level files those matches play.
std::string touchingTownBytes();
std::string farTownBytes();

// The club's administrator counts the towns of these matches as the game's
// own (their results count in the championship), in the club at conninfo.
void registerTestTowns(const std::string &adminConninfo);

} // namespace equilo::testing
