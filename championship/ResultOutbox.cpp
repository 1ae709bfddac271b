// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ResultOutbox.h"

#include "platform/SqliteStatement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <stdexcept>
#include <utility>

namespace equilo {

namespace {

using Statement = SqliteStatement;

// The outbox holds sessions: its file is its user's alone, also when an
// older game or a wide umask made it readable by others. SQLite gives its
// journal the database file's mode.
void keepPrivate(const std::filesystem::path &file)
{
    // O_NOFOLLOW refuses a symbolic link in the file's place. The check and the change of mode
    // both go through this descriptor, so they concern the same file even if the path is replaced
    // meanwhile.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        throw std::runtime_error("cannot open " + file.string() + ": " + std::strerror(errno));
    struct stat status {};
    const bool wide = ::fstat(fd, &status) == 0 && (status.st_mode & 077) != 0;
    // Only the owner's bits survive: 0644 & 077 is 044, so the file is wide and becomes 0600; a
    // file already at 0600 is left alone.
    const bool tightened = !wide || ::fchmod(fd, status.st_mode & 0700) == 0;
    // Kept before close(), which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (!tightened)
        throw std::runtime_error("cannot make " + file.string() + " private: " + std::strerror(error));
}

} // namespace

ResultOutbox::ResultOutbox(std::filesystem::path databaseFile, int busyTimeoutMs)
    : db_(std::move(databaseFile), "outbox", busyTimeoutMs, raiseAs<std::runtime_error>)
{
    // The database is opened first because keepPrivate does not create the file and throws when it
    // is missing. The mode is narrowed before the table is touched.
    db_.openForWriting();
    keepPrivate(db_.file());
    db_.exec("CREATE TABLE IF NOT EXISTS club_outbox ("
             " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
             " result_id TEXT NOT NULL UNIQUE,"
             " club TEXT NOT NULL,"
             " login TEXT NOT NULL,"
             " session BLOB NOT NULL,"
             " outcome INTEGER NOT NULL,"
             " caught INTEGER NOT NULL,"
             " score INTEGER NOT NULL)");
    // The statement above creates only the first layout's columns, in a new file too; migrate()
    // adds the later ones, so it must run after it.
    migrate();
}

ResultOutbox::~ResultOutbox() = default;

// Layout 1 adds the replay and its claims to each waiting result. An
// outbox of the first layout keeps its waiting results: they are sent with
// no replay, and the club's verifier keeps them aside. Layout 2 keys a
// result by its club's identity (keyed = 1; before, club held the
// connection string's text) and keeps it after the club's acknowledgement
// (sent = 1) until the club holds it durably; the addresses that reached a
// club are remembered. Layout 3 keeps a result whose session ended
// (stale = 1) until its player logs in again and gives it his new one.
void ResultOutbox::migrate()
{
    // The layout number is stored in the database itself, so it commits together with the columns
    // it describes. A failure part way leaves the old layout and its number, and the next start
    // tries again.
    SqliteTransaction transaction(db_, SqliteTransaction::Kind::Write);
    {
        Statement version(db_, "PRAGMA user_version");
        version.step();
        // A new file reads 0 and passes through all three blocks; a file at 2 gets only the stale
        // column.
        const long long layout = version.integer(0);
        // Ends the read before the tables are altered.
        version.reset();
        // This block sets no user_version of its own: whenever it runs, the next one runs too and
        // sets 2. The defaults are required, since SQLite adds a NOT NULL column only with a
        // non-null default.
        if (layout < 1) {
            db_.exec("ALTER TABLE club_outbox ADD COLUMN left_early INTEGER NOT NULL DEFAULT 0");
            db_.exec("ALTER TABLE club_outbox ADD COLUMN ticks INTEGER NOT NULL DEFAULT 0");
            db_.exec("ALTER TABLE club_outbox ADD COLUMN played_at TEXT NOT NULL DEFAULT ''");
            db_.exec("ALTER TABLE club_outbox ADD COLUMN replay BLOB NOT NULL DEFAULT x''");
        }
        if (layout < 2) {
            // Default 0 marks the rows already there as kept under an address, which adopt() later
            // turns into a club's identity.
            db_.exec("ALTER TABLE club_outbox ADD COLUMN keyed INTEGER NOT NULL DEFAULT 0");
            db_.exec("ALTER TABLE club_outbox ADD COLUMN sent INTEGER NOT NULL DEFAULT 0");
            db_.exec("CREATE TABLE club_address (address TEXT PRIMARY KEY, club_id TEXT NOT NULL)");
            db_.exec("PRAGMA user_version = 2");
        }
        if (layout < 3) {
            db_.exec("ALTER TABLE club_outbox ADD COLUMN stale INTEGER NOT NULL DEFAULT 0");
            db_.exec("PRAGMA user_version = 3");
        }
    }
    transaction.commit();
}

// Keeps a result as neither sent nor stale, by the columns' defaults. result_id is UNIQUE, so
// adding the same result twice fails instead of queueing it twice.
void ResultOutbox::add(const std::string &clubId, const WaitingResult &waiting,
                       const std::string &address)
{
    // One statement is one transaction: on disk when step() returns.
    Statement insert(db_,
                     "INSERT INTO club_outbox (result_id, club, keyed, login, session, outcome, caught, "
                     "score, left_early, ticks, played_at, replay) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, waiting.result.resultId);
    // Without a club identity the address stands in its place and keyed is 0. Such a row is not
    // returned by waiting() until adopt() has given it an identity.
    insert.bind(2, clubId.empty() ? address : clubId);
    insert.bind(3, clubId.empty() ? 0 : 1);
    insert.bind(4, waiting.login);
    insert.bindBlob(5, waiting.session);
    insert.bind(6, storedMatchResult(waiting.result.match.result));
    insert.bind(7, waiting.result.match.caught);
    insert.bind(8, waiting.result.match.score);
    insert.bind(9, waiting.result.match.leftEarly ? 1 : 0);
    insert.bind(10, waiting.result.match.ticks);
    insert.bind(11, waiting.result.playedAt);
    insert.bindBlob(12, waiting.result.replay);
    insert.step();
}

// Returns copies of the rows ready to send, so the caller may mark or remove them while walking
// the list. Rows still under an address or with an ended session are left out.
std::vector<WaitingResult> ResultOutbox::waiting(const std::string &clubId)
{
    Statement select(db_, "SELECT result_id, login, session, outcome, caught, score, left_early, ticks, "
                          "played_at, replay FROM club_outbox WHERE keyed = 1 AND club = ? AND sent = 0 "
                          "AND stale = 0 ORDER BY seq");
    select.bind(1, clubId);
    std::vector<WaitingResult> out;
    while (select.step()) {
        WaitingResult w;
        w.result.resultId = select.text(0);
        w.login = select.text(1);
        w.session = select.blob(2);
        // A stored number that matches no result is read as None; the row is still returned.
        w.result.match.result = matchResultFromStored(select.integer(3)).value_or(MatchResult::None);
        w.result.match.caught = std::int32_t(select.integer(4));
        w.result.match.score = std::int32_t(select.integer(5));
        w.result.match.leftEarly = select.integer(6) != 0;
        w.result.match.ticks = select.integer(7);
        w.result.playedAt = select.text(8);
        w.result.replay = select.blob(9);
        out.push_back(std::move(w));
    }
    return out;
}

// Counts unsent results, including those whose session ended. It can therefore be above zero while
// waiting() returns nothing.
int ResultOutbox::count(const std::string &clubId, const std::string &address)
{
    Statement select(db_, "SELECT count(*) FROM club_outbox WHERE sent = 0 AND "
                          "((keyed = 1 AND club = ?) OR (keyed = 0 AND club = ?))");
    select.bind(1, clubId);
    select.bind(2, address);
    select.step();
    return int(select.integer(0));
}

// Wider than count(): acknowledged results not yet confirmed are included. With two sent rows of
// this club and one unsent row under another address, pending() gives 3 and count() 0.
int ResultOutbox::pending(const std::string &clubId, const std::string &address)
{
    // Results kept under any address count too: reaching a club may adopt them.
    Statement select(db_,
                     "SELECT count(*) FROM club_outbox WHERE (keyed = 1 AND club = ?) OR keyed = 0");
    select.bind(1, clubId.empty() ? address : clubId);
    select.step();
    return int(select.integer(0));
}

// The acknowledged results that are still kept, as ids to ask the club about.
std::vector<std::string> ResultOutbox::unconfirmed(const std::string &clubId)
{
    Statement select(db_, "SELECT result_id FROM club_outbox WHERE keyed = 1 AND club = ? AND sent = 1 "
                          "ORDER BY seq");
    select.bind(1, clubId);
    std::vector<std::string> ids;
    while (select.step())
        ids.push_back(select.text(0));
    return ids;
}

// Moves a row from waiting() to unconfirmed(); the replay stays here in case the result must be
// sent again.
void ResultOutbox::markSent(const std::string &resultId)
{
    Statement update(db_, "UPDATE club_outbox SET sent = 1 WHERE result_id = ?");
    update.bind(1, resultId);
    update.step();
}

// The row keeps its seq, so it returns to its old place in the queue, ahead of results added
// later.
void ResultOutbox::markUnsent(const std::string &resultId)
{
    Statement update(db_, "UPDATE club_outbox SET sent = 0 WHERE result_id = ?");
    update.bind(1, resultId);
    update.step();
}

// Takes the row out of waiting() without deleting it, so a dead session is not tried again at each
// sending. renewSessions() brings it back.
void ResultOutbox::markSessionEnded(const std::string &resultId)
{
    Statement update(db_, "UPDATE club_outbox SET stale = 1 WHERE result_id = ?");
    update.bind(1, resultId);
    update.step();
}

// Gives the new session to all of the player's unsent results for this club, stale or not, so
// those queued under an older session go out with the new one too. Acknowledged rows are not
// touched.
int ResultOutbox::renewSessions(const std::string &clubId, const std::string &address,
                                const std::string &login, const std::string &session)
{
    Statement update(db_,
                     "UPDATE club_outbox SET session = ?, stale = 0 WHERE login = ? AND sent = 0 AND "
                     "((keyed = 1 AND club = ?) OR (keyed = 0 AND club = ?))");
    update.bindBlob(1, session);
    update.bind(2, login);
    update.bind(3, clubId);
    update.bind(4, address);
    update.step();
    // Rows changed by the latest statement on this connection, so it must be read before another
    // one writes.
    return sqlite3_changes(db_.handle());
}

void ResultOutbox::remove(const std::string &resultId)
{
    Statement erase(db_, "DELETE FROM club_outbox WHERE result_id = ?");
    erase.bind(1, resultId);
    erase.step();
}

// Remembers which club answered at the address and moves results kept without an identity to that
// club. All of it commits together, so an address is not remembered with its results left behind.
void ResultOutbox::adopt(const std::string &address, const std::string &clubId,
                         const std::vector<std::string> &clubSessions)
{
    SqliteTransaction transaction(db_, SqliteTransaction::Kind::Write);
    {
        // An address has one row: when another club answers there later, its identity replaces the
        // former one.
        Statement remember(db_, "INSERT INTO club_address (address, club_id) VALUES (?, ?) "
                                "ON CONFLICT (address) DO UPDATE SET club_id = excluded.club_id");
        remember.bind(1, address);
        remember.bind(2, clubId);
        remember.step();
        Statement byAddress(db_,
                            "UPDATE club_outbox SET club = ?, keyed = 1 WHERE keyed = 0 AND club = ?");
        byAddress.bind(1, clubId);
        byAddress.bind(2, address);
        byAddress.step();
        // Catches results kept under a different address of the same club, recognised by their
        // session. Rows taken by the statement above are already keyed = 1 and are not matched
        // again.
        for (const std::string &session : clubSessions) {
            Statement bySession(
                db_, "UPDATE club_outbox SET club = ?, keyed = 1 WHERE keyed = 0 AND session = ?");
            bySession.bind(1, clubId);
            bySession.bindBlob(2, session);
            bySession.step();
        }
    }
    transaction.commit();
}

// Several results may share one session, so DISTINCT lets the club be asked about it once.
std::vector<std::string> ResultOutbox::unkeyedSessions()
{
    Statement select(db_, "SELECT DISTINCT session FROM club_outbox WHERE keyed = 0");
    std::vector<std::string> sessions;
    while (select.step())
        sessions.push_back(select.blob(0));
    return sessions;
}

// Empty when no club has been remembered for the address.
std::string ResultOutbox::clubAt(const std::string &address)
{
    Statement select(db_, "SELECT club_id FROM club_address WHERE address = ?");
    select.bind(1, address);
    return select.step() ? select.text(0) : std::string();
}

namespace {

// Takes in what waited under an address of this club, then settles the
// acknowledged results: removed once the club holds them durably, sent
// again when the club does not know them (a fail-over lost them).
void adoptAndConfirm(ClubStore &club, ResultOutbox &outbox)
{
    // With nothing to adopt the club is not asked about sessions, but adopt() still runs to
    // remember the address.
    const std::vector<std::string> unkeyed = outbox.unkeyedSessions();
    outbox.adopt(club.conninfo(), club.clubId(),
                 unkeyed.empty() ? unkeyed : club.knownSessions(unkeyed));
    // Asked after adopt(), since only keyed rows are looked at.
    const std::vector<std::string> ids = outbox.unconfirmed(club.clubId());
    if (ids.empty())
        return;
    // Collects every result the club knows, durable or not. If A, B and C were acknowledged and
    // the club reports A as durable and B as not yet, A is removed, B stays acknowledged for a
    // later check and C is queued again.
    std::set<std::string> held;
    for (const ClubHeldResult &h : club.heldResults(ids)) {
        held.insert(h.resultId);
        if (h.durable)
            outbox.remove(h.resultId);
    }
    for (const std::string &id : ids)
        if (held.count(id) == 0)
            outbox.markUnsent(id);
}

// The second look, after sending, clears what is already durable. Unlike adoptAndConfirm it puts
// nothing back in the queue; a result the club does not report is left for the next run.
void confirm(ClubStore &club, ResultOutbox &outbox)
{
    const std::vector<std::string> ids = outbox.unconfirmed(club.clubId());
    if (ids.empty())
        return;
    for (const ClubHeldResult &h : club.heldResults(ids))
        if (h.durable)
            outbox.remove(h.resultId);
}

// Sends the club's waiting results oldest first, so the order the server
// sees is the order played; the delivery of one of them is handed back.
OutboxSending sendQueue(ClubStore &club, ResultOutbox &outbox, const std::string &resultId,
                        std::optional<ClubDelivery> *delivered)
{
    OutboxSending sending;
    // Each mark or removal is stored as it is made. When the club becomes unavailable half way,
    // the results already handled stay handled and the next run goes on with the rest.
    try {
        adoptAndConfirm(club, outbox);
        for (const WaitingResult &w : outbox.waiting(club.clubId())) {
            // If this throws, the row is still unsent and goes out again later with the same
            // resultId.
            const ClubDelivery delivery = club.sendResult(w.session, w.result);
            if (delivery.status == ClubDelivery::Status::Recorded) {
                outbox.markSent(w.result.resultId);
                ++sending.sent;
            } else if (delivery.status == ClubDelivery::Status::SessionEnded) {
                outbox.markSessionEnded(w.result.resultId);
                ++sending.sessionEnded;
            } else {
                // Any other status is final: the result is dropped and not tried again.
                outbox.remove(w.result.resultId);
                ++sending.refused;
            }
            // Stays empty when the sending breaks off before this result is reached.
            if (delivered && w.result.resultId == resultId)
                *delivered = delivery;
        }
        confirm(club, outbox);
    } catch (const ClubUnavailable &unavailable) {
        sending.problem = unavailable.problem();
    }
    // Read after the try block, so the figures are filled in also when the club could not be
    // reached.
    sending.waiting = outbox.count(club.clubId());
    sending.unconfirmed = int(outbox.unconfirmed(club.clubId()).size());
    return sending;
}

} // namespace

OutboxSending sendWaitingResults(ClubStore &club, ResultOutbox &outbox)
{
    // With a null pointer no delivery is handed back, so the empty id is not compared.
    return sendQueue(club, outbox, {}, nullptr);
}

OutboxSending sendWaitingResults(ClubStore &club, ResultOutbox &outbox, const std::string &resultId,
                                 std::optional<ClubDelivery> &delivered)
{
    return sendQueue(club, outbox, resultId, &delivered);
}

ClubRecording recordClubResult(ClubStore *club, const std::string &clubId, ResultOutbox &outbox,
                               const WaitingResult &result)
{
    // Stored before any sending, so a connection lost during it leaves the result in the outbox.
    // The clubId argument matters only when there is no connected club.
    outbox.add(club ? club->clubId() : clubId, result);
    ClubRecording recording;
    if (!club) {
        recording.sending.waiting = outbox.count(clubId);
        recording.sending.unconfirmed = int(outbox.unconfirmed(clubId).size());
        recording.sending.problem = ClubProblem::NoServer;
        return recording;
    }
    // The whole queue is sent, not just this result: older ones go first, and the delivery handed
    // back is this one's.
    recording.sending = sendQueue(*club, outbox, result.result.resultId, &recording.delivery);
    return recording;
}

} // namespace equilo
