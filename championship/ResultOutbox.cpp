// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ResultOutbox.h"

#include "platform/SqliteStatement.h"

#include <stdexcept>
#include <utility>

namespace equilo {

namespace {

using Statement = SqliteStatement;

} // namespace

ResultOutbox::ResultOutbox(std::filesystem::path databaseFile, int busyTimeoutMs)
    : db_(std::move(databaseFile), "outbox", busyTimeoutMs, raiseAs<std::runtime_error>)
{
    db_.openForWriting();
    db_.exec("CREATE TABLE IF NOT EXISTS club_outbox ("
             " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
             " result_id TEXT NOT NULL UNIQUE,"
             " club TEXT NOT NULL,"
             " login TEXT NOT NULL,"
             " session BLOB NOT NULL,"
             " outcome INTEGER NOT NULL,"
             " caught INTEGER NOT NULL,"
             " score INTEGER NOT NULL)");
    migrate();
}

ResultOutbox::~ResultOutbox() = default;

// Layout 1 adds the replay and its claims to each waiting result. An
// outbox of the first layout keeps its waiting results: they are sent with
// no replay, and the club's verifier keeps them aside.
void ResultOutbox::migrate()
{
    SqliteTransaction transaction(db_, SqliteTransaction::Kind::Write);
    Statement version(db_, "PRAGMA user_version");
    version.step();
    if (version.integer(0) < 1) {
        db_.exec("ALTER TABLE club_outbox ADD COLUMN left_early INTEGER NOT NULL DEFAULT 0");
        db_.exec("ALTER TABLE club_outbox ADD COLUMN ticks INTEGER NOT NULL DEFAULT 0");
        db_.exec("ALTER TABLE club_outbox ADD COLUMN played_at TEXT NOT NULL DEFAULT ''");
        db_.exec("ALTER TABLE club_outbox ADD COLUMN replay BLOB NOT NULL DEFAULT x''");
        db_.exec("PRAGMA user_version = 1");
    }
    transaction.commit();
}

void ResultOutbox::add(const std::string &club, const WaitingResult &waiting)
{
    // One statement is one transaction: on disk when step() returns.
    Statement insert(db_,
                     "INSERT INTO club_outbox (result_id, club, login, session, outcome, caught, score, "
                     "left_early, ticks, played_at, replay) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, waiting.result.resultId);
    insert.bind(2, club);
    insert.bind(3, waiting.login);
    insert.bindBlob(4, waiting.session);
    insert.bind(5, waiting.result.outcome);
    insert.bind(6, waiting.result.caughtCount);
    insert.bind(7, waiting.result.matchScore);
    insert.bind(8, waiting.result.leftEarly ? 1 : 0);
    insert.bind(9, waiting.result.ticks);
    insert.bind(10, waiting.result.playedAt);
    insert.bindBlob(11, waiting.result.replay);
    insert.step();
}

std::vector<WaitingResult> ResultOutbox::waiting(const std::string &club)
{
    Statement select(db_, "SELECT result_id, login, session, outcome, caught, score, left_early, ticks, "
                          "played_at, replay FROM club_outbox WHERE club = ? ORDER BY seq");
    select.bind(1, club);
    std::vector<WaitingResult> out;
    while (select.step()) {
        WaitingResult w;
        w.result.resultId = select.text(0);
        w.login = select.text(1);
        w.session = select.blob(2);
        w.result.outcome = std::int32_t(select.integer(3));
        w.result.caughtCount = std::int32_t(select.integer(4));
        w.result.matchScore = std::int32_t(select.integer(5));
        w.result.leftEarly = select.integer(6) != 0;
        w.result.ticks = select.integer(7);
        w.result.playedAt = select.text(8);
        w.result.replay = select.blob(9);
        out.push_back(std::move(w));
    }
    return out;
}

int ResultOutbox::count(const std::string &club)
{
    Statement select(db_, "SELECT count(*) FROM club_outbox WHERE club = ?");
    select.bind(1, club);
    select.step();
    return int(select.integer(0));
}

void ResultOutbox::remove(const std::string &resultId)
{
    Statement erase(db_, "DELETE FROM club_outbox WHERE result_id = ?");
    erase.bind(1, resultId);
    erase.step();
}

namespace {

// Sends the club's waiting results oldest first, so the order the server
// sees is the order played; the delivery of one of them is handed back.
OutboxSending sendQueue(ClubStore &club, ResultOutbox &outbox, const std::string &resultId,
                        std::optional<ClubDelivery> *delivered)
{
    OutboxSending sending;
    try {
        for (const WaitingResult &w : outbox.waiting(club.conninfo())) {
            const ClubDelivery delivery = club.sendResult(w.session, w.result);
            outbox.remove(w.result.resultId);
            ++(delivery.status == ClubDelivery::Status::Recorded ? sending.sent : sending.refused);
            if (delivered && w.result.resultId == resultId)
                *delivered = delivery;
        }
    } catch (const ClubUnavailable &unavailable) {
        sending.problem = unavailable.problem();
    }
    sending.waiting = outbox.count(club.conninfo());
    return sending;
}

} // namespace

OutboxSending sendWaitingResults(ClubStore &club, ResultOutbox &outbox)
{
    return sendQueue(club, outbox, {}, nullptr);
}

OutboxSending sendWaitingResults(ClubStore &club, ResultOutbox &outbox, const std::string &resultId,
                                 std::optional<ClubDelivery> &delivered)
{
    return sendQueue(club, outbox, resultId, &delivered);
}

ClubRecording recordClubResult(ClubStore *club, const std::string &clubKey, ResultOutbox &outbox,
                               const WaitingResult &result)
{
    outbox.add(clubKey, result);
    ClubRecording recording;
    if (!club) {
        recording.sending.waiting = outbox.count(clubKey);
        recording.sending.problem = ClubProblem::NoServer;
        return recording;
    }
    recording.sending = sendQueue(*club, outbox, result.result.resultId, &recording.delivery);
    return recording;
}

} // namespace equilo
