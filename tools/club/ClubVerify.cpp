// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/club/ClubVerify.h"

#include "championship/ClubSchemaVersion.h"
#include "championship/LevelIdentity.h"
#include "championship/PgConnection.h"
#include "gamewindow/HeadlessMatch.h"
#include "gamewindow/ReplayCheck.h"
#include "tools/club/ClubLevels.h"
#include "world/EscapedText.h"
#include "world/ReplayFile.h"

#include <sodium.h>

#include <algorithm>
#include <set>
#include <thread>

namespace equilo {

namespace {

// Tries in all, the first included, both for claiming a batch and for settling one result; a
// claimed batch resets the count before the next claim.
constexpr int kBatchAttempts = 5;

// lock_not_available (lock_timeout) and query_canceled (statement_timeout).
bool setAsideBy(const PgError &error)
{
    // A retryable error belongs here too: once settle has used up its tries on one, the result is
    // put off and the worker goes on with the others.
    return error.sqlState() == "55P03" || error.sqlState() == "57014" || error.retryable();
}

// ReplayParseError::None would also come out as "damaged", so a caller tests for None first.
std::string named(ReplayParseError error)
{
    switch (error) {
    case ReplayParseError::NotAReplay: return "not a replay";
    case ReplayParseError::UnsupportedVersion: return "a replay of another format version";
    default: return "damaged";
    }
}

// Both values arrive as strings, numbers already turned into text. A claimed score of 120 against
// a replayed 90 reads "result: the club was sent score 120, the replay says 90".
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
    // The cast matters where char is signed: a byte of a Cyrillic letter in UTF-8 is 0x80 or
    // above, would compare as negative and turn into '?' along with the control bytes.
    for (char &c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return line;
}

// Returns the 32 raw bytes, not hex, which is the length the CHECK on result.play demands. The
// string may hold zero bytes, so it is passed on as bytes and not as text.
std::string sha256(const std::string &bytes)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
    return std::string(reinterpret_cast<const char *>(digest), sizeof digest);
}

// The random town has one fixed identity, so two matches on it are told apart by their seed and
// keys alone. For another town the result is empty when levelIdentity cannot identify the level
// bytes.
std::optional<std::string> townOf(const Replay &replay)
{
    if (replay.source == ReplayLevelSource::RandomTown)
        return std::string(kRandomTownIdentity);
    return levelIdentity(replay.levelBytes, headlessCatalogue());
}

// The match without its player, as text to hash: the town, the seed and
// the keys, each field on its own line (a town's identity holds no line end).
std::optional<std::string> playText(const Replay &replay)
{
    const std::optional<std::string> town = townOf(replay);
    if (!town)
        return std::nullopt;
    // With seed 7 and two keys, code 3 at tick 12 and code 1 at tick 40, the text ends "seed 7",
    // then "keys 12:3 40:1", each on its line. Stored fingerprints are hashes of exactly this
    // text: a change of a single space here would stop new matches from meeting the ones already
    // counted.
    std::string text = "equilo match\ntown " + *town + "\nseed " + std::to_string(replay.seed) +
                       "\nkeys";
    for (const ReplayKey &key : replay.keys)
        text += ' ' + std::to_string(key.tick) + ':' + std::to_string(key.code);
    return text + '\n';
}

} // namespace

// Blanks the player, date, elapsed time and score in a copy, then hashes the whole replay as
// writeReplay prints it. weigh_check looks this hash up among the legacy rows of counted_match
// only. The hash rests on every byte writeReplay gives, so a change in that format makes the old
// rows unfindable.
std::string clubLegacyFingerprint(const Replay &replay)
{
    Replay match = replay;
    match.player.clear();
    match.date.clear();
    match.match.elapsedMs = 0;
    match.match.score = 0;
    return sha256(writeReplay(match));
}

namespace {

// One claimed result on its way from claimBatch to settle. The judgement is empty until run has
// played the replay; playerId is kept so that later results of a held player can be put off.
struct Taken {
    std::string resultId;
    long long playerId = 0;
    std::string login;
    ClubJudgement judgement;
};

// Takes the outcome by value and keeps its counts and refusals, so whatever was settled before the
// stop is still reported.
ClubVerifyOutcome stopped(ClubVerifyOutcome outcome, std::string message)
{
    outcome.ok = false;
    outcome.message = std::move(message);
    return outcome;
}

std::string refusalText(const PgError &error)
{
    // The machines' role may read no table: the owner runs the verifier.
    if (error.sqlState() == "42501")
        return "Проверку запускает владелец базы данных клуба, а не роль машин.\n" +
               std::string(error.what());
    return std::string("Сервер отказал:\n") + error.what();
}

std::string lostText(const PgError &error)
{
    return std::string(
               "Связь с сервером потеряна; непроверенные результаты ждут следующей проверки.\n") +
           error.what();
}

// One thread's share of a pass: its own connection and its own checker.
class VerifyWorker {
public:
    VerifyWorker(const std::string &conninfo, const ClubVerifyOptions &options, long long last)
        : db_(conninfo), options_(options), last_(last),
          checker_(headlessCatalogue(), headlessPictures())
    {
        // Each transaction of the worker starts with this script. SET LOCAL ends with the
        // transaction, so the limits have to be set again every time. The floor of 1 ms is there
        // because PostgreSQL reads a timeout of 0 as no limit at all.
        bounds_ =
            "BEGIN; SET LOCAL lock_timeout = " + std::to_string(std::max(options.lockTimeoutMs, 1)) +
            "; SET LOCAL statement_timeout = " + std::to_string(std::max(options.statementTimeoutMs, 1));
    }

    // Claims a batch, plays its replays, settles them one by one, and repeats until a claim comes
    // back empty; the results put off are settled after that. A lost connection or a refusal that
    // no retry cures ends the whole run, and claims still open then run out by themselves.
    ClubVerifyOutcome run()
    {
        if (!db_.ok())
            return stopped(outcome_, "Не удалось подключиться к базе данных:\n" + db_.errorMessage());
        for (int attempt = 1;;) {
            std::vector<Taken> batch;
            try {
                batch = claimBatch();
            } catch (const PgError &error) {
                rollBack();
                if (error.connectionLost())
                    return stopped(outcome_, lostText(error));
                // The count grows only when the error is one to retry, so the fifth failure in a
                // row falls through and stops the worker. Nothing was claimed by the failed
                // transaction, and cursor_ has not moved, so the next try picks from the same
                // place.
                if (setAsideBy(error) && attempt++ < kBatchAttempts)
                    continue;
                return stopped(outcome_, refusalText(error));
            }
            attempt = 1;
            // Empty means that no result up to last_ and past the cursor is free: the rest are
            // settled, claimed or locked by others.
            if (batch.empty())
                break;
            for (std::size_t i = 0; i < batch.size(); ++i) {
                // batch, claims_ and replays_ run in parallel, so index i is the same result in
                // all three. The replay's text is dropped as soon as it is judged, which keeps a
                // batch of long replays from staying in memory while it settles.
                batch[i].judgement = judgeClubResult(claims_[i], replays_[i], checker_);
                replays_[i].clear();
            }
            for (Taken &taken : batch) {
                // Another result of a player held a moment ago waits for the
                // end of the pass without waiting on the player again.
                if (heldPlayers_.contains(taken.playerId)) {
                    deferred_.push_back(std::move(taken));
                    continue;
                }
                const Settling settling = settle(taken);
                if (settling == Settling::Stop)
                    return outcome_;
                if (settling == Settling::Held) {
                    heldPlayers_.insert(taken.playerId);
                    deferred_.push_back(std::move(taken));
                }
            }
        }
        // Held by another verifier's settling a moment, or by a client that
        // keeps its transaction open: tried once more, then left for a later pass.
        for (const Taken &taken : deferred_) {
            // The claim may have run out while the result waited here, and another verifier may
            // have settled it. settle_result then answers 'gone' and nothing is counted twice.
            const Settling settling = settle(taken);
            if (settling == Settling::Stop)
                return outcome_;
            if (settling == Settling::Held)
                setAside(taken);
        }
        outcome_.ok = true;
        return outcome_;
    }

private:
    // The next results of the pass, claimed in a transaction that commits
    // before any of them is played.
    std::vector<Taken> claimBatch()
    {
        db_.runScript(bounds_);
        // SKIP LOCKED lets the threads pick different rows without waiting for each other, and the
        // cursor keeps a worker from taking again a result it has already passed, even one whose
        // claim has run out. The LEFT JOIN keeps a result that has no replay: its body comes as
        // empty bytes, and judgeClubResult refuses it instead of leaving it waiting.
        PgRows rows = db_.query(
            "WITH picked AS (SELECT r.id FROM equilo.result r "
            "    WHERE r.check_state = 0 AND r.number <= $2 AND r.number > $3 "
            "      AND (r.claimed_until IS NULL OR r.claimed_until < now()) "
            "    ORDER BY r.number LIMIT $1 FOR UPDATE SKIP LOCKED), "
            "claimed AS (UPDATE equilo.result r SET claimed_until = now() + make_interval(secs => $4) "
            "    FROM picked WHERE r.id = picked.id RETURNING r.*) "
            "SELECT c.id::text, c.number, p.login, c.outcome, c.caught, c.match_score, c.left_early, "
            "       coalesce(c.ticks, -1), coalesce(c.played_at, ''), coalesce(rp.body, ''::bytea), "
            "c.player_id "
            "FROM claimed c JOIN equilo.player p ON p.id = c.player_id "
            "LEFT JOIN equilo.replay rp ON rp.result_id = c.id ORDER BY c.number",
            {PgParam::number(std::max(options_.batchSize, 1)), PgParam::number(last_),
             PgParam::number(cursor_), PgParam::number(std::max(options_.claimSeconds, 1))});
        // The commit releases the row locks and makes the claims visible to other verifiers; from
        // here claimed_until alone holds the results while they are played.
        db_.exec("COMMIT");
        std::vector<Taken> batch;
        claims_.clear();
        replays_.clear();
        for (int i = 0; i < rows.count(); ++i) {
            // The fields follow the order of the SELECT's columns, so the two change together. A
            // NULL in ticks arrives as -1 and a NULL in played_at as an empty string.
            claims_.push_back({rows.text(i, 2), int(rows.number(i, 3)), int(rows.number(i, 4)),
                               int(rows.number(i, 5)), rows.boolean(i, 6), rows.number(i, 7),
                               rows.text(i, 8)});
            replays_.push_back(rows.bytes(i, 9));
            batch.push_back({rows.text(i, 0), rows.number(i, 10), rows.text(i, 2), {}});
            // Moved only after the commit, so a claim that was rolled back skips nothing.
            cursor_ = std::max(cursor_, rows.number(i, 1));
        }
        return batch;
    }

    // Done also covers a result that another verifier settled first.
    enum class Settling { Done, Held, Stop };

    // The verdict on one result in a short transaction of its own: Held
    // when a lock or the time ran out, Stop when the pass must stop.
    Settling settle(const Taken &taken)
    {
        const ClubJudgement &j = taken.judgement;
        for (int attempt = 1;; ++attempt) {
            try {
                db_.runScript(bounds_);
                // Fresh copies on each try: a refusal by weigh_check is rolled back with its
                // transaction, and the next try must start again from the checker's own verdict.
                bool holds = j.holds;
                std::string mismatch = j.mismatch;
                if (holds) {
                    // Must come before settle_result and in the same transaction. It lowers
                    // match_score while the result is still waiting, and settle_result then reads
                    // that score: a claim of 500 whose ticks give 450 counts as 450. After
                    // settling, check_state is no longer 0 and this call would change nothing.
                    PgRows weighed = db_.query("SELECT equilo.weigh_check($1, $2, $3, $4)",
                                               {PgParam::text(taken.resultId), PgParam::bytes(j.play),
                                                PgParam::bytes(j.legacyFingerprint),
                                                PgParam::number(j.ticksScore)});
                    if (!weighed.isNull(0, 0)) {
                        holds = false;
                        mismatch = weighed.text(0, 0);
                    }
                }
                // The fingerprint goes as NULL when the result does not hold, since settle_result
                // records one only for a result that counts. The level is NULL when the judgement
                // ended before the town was known; a copy refused by weigh_check still keeps its
                // town.
                PgRows settled = db_.query(
                    "SELECT state, mismatch FROM equilo.settle_result($1, $2, $3, $4, $5)",
                    {PgParam::text(taken.resultId), PgParam::text(holds ? "t" : "f"),
                     PgParam::text(mismatch), holds ? PgParam::bytes(j.fingerprint) : PgParam{},
                     j.level.empty() ? PgParam{} : PgParam::text(j.level)});
                db_.exec("COMMIT");
                // Read only after the commit, so the counts cover nothing that was rolled back.
                // The state 'gone' adds to neither count.
                const std::string state = settled.text(0, 0);
                if (state == "checked")
                    ++outcome_.checked;
                else if (state == "refused")
                    outcome_.refusals.push_back({taken.resultId, taken.login, settled.text(0, 1)});
                outcome_.refused = int(outcome_.refusals.size());
                return Settling::Done;
            } catch (const PgError &error) {
                rollBack();
                if (error.connectionLost()) {
                    outcome_ = stopped(outcome_, lostText(error));
                    return Settling::Stop;
                }
                // Only retryable errors are tried again at once. A lock or statement timeout has
                // already waited its full time, so it goes straight to Held and the worker moves
                // on to other players.
                if (error.retryable() && attempt < kBatchAttempts)
                    continue;
                if (setAsideBy(error))
                    return Settling::Held;
                outcome_ = stopped(outcome_, refusalText(error));
                return Settling::Stop;
            }
        }
    }

    // Locked or slow: its claim is given back, and a later pass takes it.
    void setAside(const Taken &taken)
    {
        ++outcome_.setAside;
        try {
            db_.runScript(bounds_);
            // The check_state test leaves alone a result that was settled in the meantime.
            db_.query("UPDATE equilo.result SET claimed_until = NULL WHERE id = $1 AND check_state = 0",
                      {PgParam::text(taken.resultId)});
            db_.exec("COMMIT");
        } catch (const PgError &) {
            rollBack(); // its claim runs out by itself
        }
    }

    // After an error PostgreSQL refuses further commands until the transaction is rolled back, so
    // each catch calls this before the connection is used again. It goes to libpq directly and
    // ignores the answer, so that a broken connection raises no second PgError inside the handler.
    void rollBack()
    {
        if (db_.raw())
            PQclear(PQexec(db_.raw(), "ROLLBACK"));
    }

    PgConnection db_;
    ClubVerifyOptions options_;
    long long last_;
    // The highest result number this worker has claimed; with last_ it bounds the next pick to
    // cursor_ < number <= last_.
    long long cursor_ = 0;
    std::string bounds_;
    ReplayChecker checker_;
    std::vector<ClubClaim> claims_;
    std::vector<std::string> replays_;
    // Players whose row or result could not be locked in time. One entry spares the lock timeout
    // for each further result of that player: with ten of them in a batch, one wait instead of
    // ten.
    std::set<long long> heldPlayers_;
    std::vector<Taken> deferred_;
    ClubVerifyOutcome outcome_;
};

// The results counted before the club knew a match's play get it from their
// kept replays, the records' first (theirs are always kept and anybody may
// read them), a bounded number each pass.
void notePlaysCountedBefore(PgConnection &db)
{
    PgRows rows = db.query("SELECT r.id::text, rp.body FROM equilo.result r "
                           "JOIN equilo.replay rp ON rp.result_id = r.id "
                           "WHERE r.check_state = 1 AND r.play IS NULL AND r.outcome >= 0 "
                           "ORDER BY r.was_record DESC, r.number LIMIT 500");
    for (int i = 0; i < rows.count(); ++i) {
        const ReplayParse parse = parseReplay(rows.bytes(i, 1));
        // An unreadable replay or an unidentified town gives an empty string, which the length
        // check on result.play would reject, so such a result is skipped and its play stays NULL.
        // Filling in the others is what lets weigh_check recognise copies of matches counted
        // earlier.
        const std::string play = parse.error == ReplayParseError::None
                                     ? clubPlayFingerprint(parse.replay)
                                     : std::string();
        if (!play.empty())
            db.query("SELECT equilo.note_play($1, $2)",
                     {PgParam::text(rows.text(i, 0)), PgParam::bytes(play)});
    }
}

} // namespace

// Empty when the town cannot be identified; a caller has to test for that before storing it.
std::string clubPlayFingerprint(const Replay &replay)
{
    const std::optional<std::string> text = playText(replay);
    return text ? sha256(*text) : std::string();
}

// The play's text with the player added. Two players who press the same keys on the same town and
// seed share a play but differ here, so counted_match stops a player's own repeat while
// weigh_check looks for copies between players.
std::string clubMatchFingerprint(const Replay &replay)
{
    const std::optional<std::string> text = playText(replay);
    return text ? sha256(*text + "player " + escapeText(replay.player) + '\n') : std::string();
}

// Builds a checker for this one call. A worker uses the other overload, so that one checker serves
// its whole pass.
ClubJudgement judgeClubResult(const ClubClaim &claim, const std::string &replayText)
{
    ReplayChecker checker(headlessCatalogue(), headlessPictures());
    return judgeClubResult(claim, replayText, checker);
}

// Goes from cheap to costly: the replay is parsed, then compared field by field with what the club
// was sent, and played only when all of that agrees. The fingerprints and level are filled in only
// for a result that holds, and settle relies on holds before it uses them.
ClubJudgement judgeClubResult(const ClubClaim &claim, const std::string &replayText,
                              ReplayChecker &checker)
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
    // The first difference ends the chain, so a mismatch names one field even when several differ.
    // Outcomes are compared as the database stores them, where 0 is a victory, 1 a defeat, 2 a
    // tribunal and a negative number a match left with Esc.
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
    const ReplayVerdict verdict = checker.check(replay);
    judgement.holds = verdict.holds;
    judgement.mismatch = printable(verdict.mismatch);
    if (!verdict.holds)
        return judgement;
    const std::optional<std::string> town = townOf(replay);
    const std::optional<std::string> play = playText(replay);
    if (!town || !play) { // the check read it: never here
        judgement.holds = false;
        judgement.mismatch = "level: the club cannot tell which town it is";
        return judgement;
    }
    judgement.level = *town;
    judgement.play = sha256(*play);
    judgement.fingerprint = clubMatchFingerprint(replay);
    judgement.legacyFingerprint = clubLegacyFingerprint(replay);
    // Kept apart from the claimed score: weigh_check takes the lower of the two.
    judgement.ticksScore = verdict.ticksScore;
    return judgement;
}

// Checks the schema, fixes the last result of the pass, confirms the published towns and fills in
// old plays on one connection, then shares the waiting results among the threads and adds up what
// they report.
ClubVerifyOutcome verifyClub(const std::string &conninfo, const ClubVerifyOptions &options)
{
    ClubVerifyOutcome outcome;
    if (sodium_init() < 0)
        return stopped(outcome, "Не удалось запустить libsodium.");
    PgConnection db(conninfo);
    if (!db.ok())
        return stopped(outcome, "Не удалось подключиться к базе данных:\n" + db.errorMessage());
    // The results sent until now: a verifier started every few minutes ends
    // even while machines keep sending.
    long long last = 0;
    try {
        // to_regclass gives NULL for a missing table instead of an error, so a database without a
        // club gets its own message and the version query runs only when its table exists.
        if (!db.query("SELECT to_regclass('equilo.schema_version') IS NOT NULL").boolean(0, 0))
            return stopped(outcome, "В этой базе данных нет клуба Эквило.");
        const long long version = db.query("SELECT version FROM equilo.schema_version").number(0, 0);
        if (version != kClubSchemaVersion)
            return stopped(outcome, "Клуб версии схемы " + std::to_string(version) +
                                        ", эта программа знает " + std::to_string(kClubSchemaVersion) +
                                        "; сначала: equilo-club upgrade.");
        // An empty table gives 0; the workers then look for numbers above 0 and up to 0, and find
        // none.
        last = db.query("SELECT coalesce(max(number), 0) FROM equilo.result").number(0, 0);
        // Then the towns published until now, before any result on them: a
        // town published before its results were sent is read in the pass
        // that takes them.
        outcome.levelsWithdrawn = confirmPublishedLevels(db);
    } catch (const PgError &error) {
        return stopped(outcome, refusalText(error));
    }

    try {
        // Any error but a lost connection is passed over: old plays are an addition, and the
        // waiting results are still checked without them.
        notePlaysCountedBefore(db);
    } catch (const PgError &error) {
        if (error.connectionLost())
            return stopped(outcome, lostText(error));
    }

    // The catalogue and pictures are loaded once, before the threads share them.
    headlessCatalogue();
    headlessPictures();
    const int jobs = std::clamp(options.jobs, 1, kClubVerifyMostJobs);
    std::vector<ClubVerifyOutcome> shares(static_cast<std::size_t>(jobs));
    {
        // The inner scope ends by joining the threads, so the shares are read only once all are
        // written. The vector has its full size beforehand and each thread writes its own element,
        // so no lock is needed; i is captured by value because the loop goes on changing it.
        std::vector<std::jthread> threads;
        for (int i = 0; i < jobs; ++i)
            threads.emplace_back(
                [&, i] { shares[std::size_t(i)] = VerifyWorker(conninfo, options, last).run(); });
    }
    outcome.ok = true;
    for (ClubVerifyOutcome &share : shares) {
        outcome.checked += share.checked;
        outcome.refused += share.refused;
        outcome.setAside += share.setAside;
        outcome.refusals.insert(outcome.refusals.end(), share.refusals.begin(), share.refusals.end());
        // The counts of a stopped worker are added as well, since its settled results are
        // committed. When several stop, the message is that of the first in thread order.
        if (!share.ok && outcome.ok) {
            outcome.ok = false;
            outcome.message = share.message;
        }
    }
    return outcome;
}

} // namespace equilo
