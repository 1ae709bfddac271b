// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `equilo-club verify`: the administrator's check of every result sent to a
// club. A pass takes the results sent before it started, a few at a time:
// each batch is claimed for a while (FOR UPDATE SKIP LOCKED, so that
// several verifiers share the work and none takes a result another holds)
// in a short transaction that commits before any replay is played; each
// replay is then played again headless with no transaction open, and each
// result settled in a short transaction of its own, counted (checked) or
// kept aside (refused, with the mismatch). Every transaction stops at its
// lock and statement timeouts: a result whose player is held by someone
// else, or whose settling is slow, is set aside for a later pass, and the
// rest of its batch is settled. A verifier that stops midway leaves its
// claims to run out; the results wait for the next pass.

#include <string>
#include <vector>

namespace equilo {

struct Replay;
class ReplayChecker;

struct ClubVerifyRefusal {
    std::string resultId;
    std::string login;
    std::string mismatch; // one English line
};

struct ClubVerifyOutcome {
    bool ok = false;
    int checked = 0;
    int refused = 0;
    int setAside = 0; // left waiting for a later pass: locked or slow
    std::vector<ClubVerifyRefusal> refusals;
    std::vector<std::string> levelsWithdrawn; // "identity: why", the published towns found false
    std::string message; // why it stopped, for the administrator, in Russian; empty when ok
};

inline constexpr int kClubVerifyBatch = 32;

struct ClubVerifyOptions {
    int batchSize = kClubVerifyBatch;
    int jobs = 1; // threads, each with its own connection
    // Each transaction's bounds (SET LOCAL): waiting for a lock, and any statement.
    int lockTimeoutMs = 1000;
    int statementTimeoutMs = 10'000;
    // How long a claim holds a batch: more than its replays take to check.
    int claimSeconds = 900;
};

inline constexpr int kClubVerifyMostJobs = 256;

ClubVerifyOutcome verifyClub(const std::string &conninfo, const ClubVerifyOptions &options = {});

// What a result sent to the club claims, beside its replay.
struct ClubClaim {
    std::string login;
    int outcome = -1; // as the server keeps it, unchecked: -1..2 names a MatchResult
    int caught = 0;
    int score = 0;
    bool leftEarly = false;
    long long ticks = 0;
    std::string playedAt;
};

// The verdict on one result: its replay must be readable, be the player's,
// claim what the result claims and hold when played again.
struct ClubJudgement {
    bool holds = false;
    std::string mismatch;
    // When it holds: the match (its player, town, seed and keys), the match
    // without its player, and the fingerprint the club kept before them.
    std::string fingerprint;
    std::string play;
    std::string legacyFingerprint;
    std::string level;  // the town's identity, "random" for the random town
    int ticksScore = 0; // the score the replay's ticks give
};
ClubJudgement judgeClubResult(const ClubClaim &claim, const std::string &replayText);
ClubJudgement judgeClubResult(const ClubClaim &claim, const std::string &replayText,
                              ReplayChecker &checker);

// The same match is the same player's on the same town (the identity of
// the level as read) with the same seed and keys, whenever it is sent and
// whatever else its replay says. Empty when the level cannot be read.
std::string clubMatchFingerprint(const Replay &replay);
// The same without the player.
std::string clubPlayFingerprint(const Replay &replay);
// What clubs of schema 3 kept of a counted match: the SHA-256 of its
// replay's text without player, date, play time and score.
std::string clubLegacyFingerprint(const Replay &replay);

} // namespace equilo
