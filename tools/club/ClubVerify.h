// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `equilo-club verify`: the administrator's check of every result sent to a
// club. Waiting results are taken a few at a time with FOR UPDATE SKIP
// LOCKED, so several verifiers share the work and none checks a result
// another holds; each replay is played again headless, and the result is
// counted (checked) or kept aside (refused, with the mismatch) in the same
// transaction that took it. A verifier that stops midway leaves its batch
// waiting for the next one. It takes the results sent before it started.

#include <string>
#include <vector>

namespace equilo {

struct Replay;

struct ClubVerifyRefusal {
    std::string resultId;
    std::string login;
    std::string mismatch; // one English line
};

struct ClubVerifyOutcome {
    bool ok = false;
    int checked = 0;
    int refused = 0;
    std::vector<ClubVerifyRefusal> refusals;
    std::vector<std::string> levelsWithdrawn; // "identity: why", the published towns found false
    std::string message; // why it stopped, for the administrator, in Russian; empty when ok
};

inline constexpr int kClubVerifyBatch = 8;

ClubVerifyOutcome verifyClub(const std::string &conninfo, int batchSize = kClubVerifyBatch);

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
    std::string fingerprint; // SHA-256 of the match itself, when it holds
    std::string level;       // the town's identity (or the random town's), when it holds
};
ClubJudgement judgeClubResult(const ClubClaim &claim, const std::string &replayText);

// The same match, whoever claims it and whenever: the level, the seed, the
// zoom, the rules and the keys.
std::string clubMatchFingerprint(const Replay &replay);

} // namespace equilo
