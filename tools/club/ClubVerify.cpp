// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/club/ClubVerify.h"

#include "championship/ClubSchemaVersion.h"
#include "championship/LevelIdentity.h"
#include "championship/PgConnection.h"
#include "gamewindow/HeadlessMatch.h"
#include "gamewindow/ReplayCheck.h"
#include "tools/club/ClubLevels.h"
#include "world/ReplayFile.h"

#include <sodium.h>

#include <algorithm>

namespace equilo {

namespace {

constexpr int kBatchAttempts = 5;

std::string named(ReplayParseError error)
{
    switch (error) {
    case ReplayParseError::NotAReplay: return "not a replay";
    case ReplayParseError::UnsupportedVersion: return "a replay of another format version";
    default: return "damaged";
    }
}

template <typename Value>
std::string claimDiffers(const char *what, const Value &sent, const Value &replayed)
{
    return std::string("result: the club was sent ") + what + " " + sent + ", the replay says " +
           replayed;
}

std::string text(bool value) { return value ? "yes" : "no"; }

// A mismatch quotes what the replay says: its control bytes are not
// printed to the administrator's terminal.
std::string printable(std::string line)
{
    for (char &c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return line;
}

struct Taken {
    std::string resultId;
    long long playerId = 0;
    std::string login;
    ClubJudgement judgement;
};

ClubVerifyOutcome stopped(ClubVerifyOutcome outcome, std::string message)
{
    outcome.ok = false;
    outcome.message = std::move(message);
    return outcome;
}

// The machines' role may read no table: the owner runs the verifier.
ClubVerifyOutcome refusedBy(ClubVerifyOutcome outcome, const PgError &error)
{
    if (error.sqlState() == "42501")
        return stopped(std::move(outcome),
                       "Проверку запускает владелец базы данных клуба, а не роль машин.\n" +
                           std::string(error.what()));
    return stopped(std::move(outcome), std::string("Сервер отказал:\n") + error.what());
}

} // namespace

std::string clubMatchFingerprint(const Replay &replay)
{
    Replay match = replay;
    match.player.clear();
    match.date.clear();
    match.match.elapsedMs = 0;
    match.match.score = 0;
    const std::string text = writeReplay(match);
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char *>(text.data()), text.size());
    return std::string(reinterpret_cast<const char *>(digest), sizeof digest);
}

ClubJudgement judgeClubResult(const ClubClaim &claim, const std::string &replayText)
{
    ClubJudgement judgement;
    if (replayText.empty()) {
        judgement.mismatch = "replay: the result came without one";
        return judgement;
    }
    const ReplayParse parse = parseReplay(replayText);
    if (parse.error != ReplayParseError::None) {
        judgement.mismatch = printable("replay: " + named(parse.error) + " at line " +
                                       std::to_string(parse.line) + " (" + parse.detail + ")");
        return judgement;
    }
    const Replay &replay = parse.replay;
    if (replay.player != claim.login)
        judgement.mismatch = "player: replay says " + replay.player + ", the result is " + claim.login +
                             "'s";
    else if (storedMatchResult(replay.match.result) != claim.outcome)
        judgement.mismatch = claimDiffers("outcome", std::to_string(claim.outcome),
                                          std::to_string(storedMatchResult(replay.match.result)));
    else if (replay.match.caught != claim.caught)
        judgement.mismatch = claimDiffers("caught", std::to_string(claim.caught),
                                          std::to_string(replay.match.caught));
    else if (replay.match.score != claim.score)
        judgement.mismatch = claimDiffers("score", std::to_string(claim.score),
                                          std::to_string(replay.match.score));
    else if (replay.match.leftEarly != claim.leftEarly)
        judgement.mismatch = claimDiffers("left with Esc", text(claim.leftEarly),
                                          text(replay.match.leftEarly));
    else if (replay.match.ticks != claim.ticks)
        judgement.mismatch = claimDiffers("ticks", std::to_string(claim.ticks),
                                          std::to_string(replay.match.ticks));
    else if (replay.date != claim.playedAt)
        judgement.mismatch = claimDiffers("date", claim.playedAt, replay.date);
    if (!judgement.mismatch.empty()) {
        judgement.mismatch = printable(judgement.mismatch);
        return judgement;
    }
    const ReplayVerdict verdict = checkReplay(replay);
    judgement.holds = verdict.holds;
    judgement.mismatch = printable(verdict.mismatch);
    if (verdict.holds) {
        judgement.fingerprint = clubMatchFingerprint(replay);
        judgement.level = replay.source == ReplayLevelSource::RandomTown
                              ? std::string(kRandomTownIdentity)
                              : levelIdentity(replay.levelBytes, headlessCatalogue()).value_or("");
    }
    return judgement;
}

ClubVerifyOutcome verifyClub(const std::string &conninfo, int batchSize)
{
    ClubVerifyOutcome outcome;
    if (sodium_init() < 0)
        return stopped(outcome, "Не удалось запустить libsodium.");
    PgConnection db(conninfo);
    if (!db.ok())
        return stopped(outcome, "Не удалось подключиться к базе данных:\n" + db.errorMessage());
    try {
        if (!db.query("SELECT to_regclass('equilo.schema_version') IS NOT NULL").boolean(0, 0))
            return stopped(outcome, "В этой базе данных нет клуба Эквило.");
        const long long version = db.query("SELECT version FROM equilo.schema_version").number(0, 0);
        if (version != kClubSchemaVersion)
            return stopped(outcome, "Клуб версии схемы " + std::to_string(version) +
                                        ", эта программа знает " + std::to_string(kClubSchemaVersion) +
                                        "; сначала: equilo-club upgrade.");
    } catch (const PgError &error) {
        return refusedBy(outcome, error);
    }
    // The results sent until now: a verifier started every few minutes ends
    // even while machines keep sending.
    long long last = 0;
    try {
        last = db.query("SELECT coalesce(max(number), 0) FROM equilo.result").number(0, 0);
        // Then the towns published until now, before any result on them: a
        // town published before its results were sent is read in the pass
        // that takes them.
        outcome.levelsWithdrawn = confirmPublishedLevels(db);
    } catch (const PgError &error) {
        return refusedBy(outcome, error);
    }

    for (int attempt = 1;;) {
        std::vector<Taken> batch;
        try {
            db.exec("BEGIN");
            PgRows rows = db.query(
                "SELECT r.id::text, r.player_id, p.login, r.outcome, r.caught, r.match_score, "
                "r.left_early, coalesce(r.ticks, -1), coalesce(r.played_at, ''), "
                "coalesce(rp.body, ''::bytea) "
                "FROM equilo.result r JOIN equilo.player p ON p.id = r.player_id "
                "LEFT JOIN equilo.replay rp ON rp.result_id = r.id "
                "WHERE r.check_state = 0 AND r.number <= $2 ORDER BY r.number LIMIT $1 "
                "FOR UPDATE OF r SKIP LOCKED",
                {PgParam::number(std::max(batchSize, 1)), PgParam::number(last)});
            if (rows.count() == 0) {
                db.exec("COMMIT");
                break;
            }
            for (int i = 0; i < rows.count(); ++i) {
                ClubClaim claim{rows.text(i, 2),        int(rows.number(i, 3)), int(rows.number(i, 4)),
                                int(rows.number(i, 5)), rows.boolean(i, 6),     rows.number(i, 7),
                                rows.text(i, 8)};
                batch.push_back({rows.text(i, 0), rows.number(i, 1), claim.login,
                                 judgeClubResult(claim, rows.bytes(i, 9))});
            }
            // Players' rows are locked in one order by every verifier, so
            // two of them never wait for each other.
            std::stable_sort(batch.begin(), batch.end(),
                             [](const Taken &a, const Taken &b) { return a.playerId < b.playerId; });
            int checked = 0;
            std::vector<ClubVerifyRefusal> refusals;
            for (const Taken &taken : batch) {
                const ClubJudgement &j = taken.judgement;
                PgRows settled = db.query(
                    "SELECT state, mismatch FROM equilo.settle_result($1, $2, $3, $4, $5)",
                    {PgParam::text(taken.resultId), PgParam::text(j.holds ? "t" : "f"),
                     PgParam::text(j.mismatch), j.holds ? PgParam::bytes(j.fingerprint) : PgParam{},
                     j.holds ? PgParam::text(j.level) : PgParam{}});
                const std::string state = settled.text(0, 0);
                if (state == "checked")
                    ++checked;
                else if (state == "refused")
                    refusals.push_back({taken.resultId, taken.login, settled.text(0, 1)});
            }
            db.exec("COMMIT");
            outcome.checked += checked;
            outcome.refused += int(refusals.size());
            outcome.refusals.insert(outcome.refusals.end(), refusals.begin(), refusals.end());
            attempt = 1;
        } catch (const PgError &error) {
            if (error.connectionLost())
                return stopped(outcome, std::string("Связь с сервером потеряна; непроверенные "
                                                    "результаты ждут следующей проверки.\n") +
                                            error.what());
            PQclear(PQexec(db.raw(), "ROLLBACK"));
            if (error.retryable() && attempt++ < kBatchAttempts)
                continue;
            return refusedBy(outcome, error);
        }
    }
    outcome.ok = true;
    return outcome;
}

} // namespace equilo
