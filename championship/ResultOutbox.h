// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Results waiting for their club: a table in an SQLite file of the machine's
// (club-outbox.db beside the account store), each with its replay. A result is written here before it is
// sent, and stays after the club has acknowledged it until the club says it
// holds it durably (on every standby that could take over, or checked): a
// crash, a cut network, a stopped server or a fail-over to a standby that
// missed it loses nothing, and the result's own id makes a resend count once.
// Results are kept under the club's identity (ClubStore::clubId), so that
// another address of the same club finds them; a result an older game kept
// under its connection string's text is re-keyed once that club is reached.

#include "championship/ClubStore.h"
#include "platform/SqliteDatabase.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace equilo {

struct WaitingResult {
    std::string login;
    std::string session; // the proof the result is sent with
    ClubResult result;
};

class ResultOutbox {
public:
    // Opens (creating when needed) the outbox in databaseFile, readable and
    // writable by its user alone (a wider file is narrowed). Raises
    // std::runtime_error when the file cannot be opened or written.
    explicit ResultOutbox(std::filesystem::path databaseFile, int busyTimeoutMs = 5000);
    ~ResultOutbox();
    ResultOutbox(const ResultOutbox &) = delete;
    ResultOutbox &operator=(const ResultOutbox &) = delete;
    const std::filesystem::path &file() const { return db_.file(); }

    // Durable when it returns; raises when the store refuses the write.
    // Kept under clubId, or under the address while the club's identity is
    // not known.
    void add(const std::string &clubId, const WaitingResult &waiting, const std::string &address = {});
    // The club's results not yet acknowledged, oldest first.
    std::vector<WaitingResult> waiting(const std::string &clubId);
    // How many of the club's results wait to be sent, counting those still
    // kept under the address.
    int count(const std::string &clubId, const std::string &address = {});
    // Every result kept for the club, sent or not: zero when nothing is left to do.
    int pending(const std::string &clubId, const std::string &address = {});
    // The ids of the club's results it acknowledged and has not yet said
    // it holds durably, oldest first.
    std::vector<std::string> unconfirmed(const std::string &clubId);
    void markSent(const std::string &resultId);
    void markUnsent(const std::string &resultId);
    // Kept, and not sent again, until its player logs in again.
    void markSessionEnded(const std::string &resultId);
    // Gives the login's results waiting for the club (kept under its
    // identity or its address) the player's new session; how many.
    int renewSessions(const std::string &clubId, const std::string &address, const std::string &login,
                      const std::string &session);
    void remove(const std::string &resultId);

    // Remembers that address reached the club clubId, and keys the results
    // kept under the address, or with one of the club's sessions, by it.
    void adopt(const std::string &address, const std::string &clubId,
               const std::vector<std::string> &clubSessions);
    // The sessions of results kept under an address only.
    std::vector<std::string> unkeyedSessions();
    // The identity of the club the address last reached, or empty.
    std::string clubAt(const std::string &address);

private:
    void migrate();

    SqliteDatabase db_;
};

struct OutboxSending {
    int sent = 0;                            // the club has them now
    int unconfirmed = 0;                     // acknowledged, kept until the club holds them durably
    int refused = 0;                         // the club will never take them (malformed)
    int sessionEnded = 0;                    // kept until their player logs in again
    int waiting = 0;                         // still in the outbox
    ClubProblem problem = ClubProblem::None; // why sending stopped
};

// Asks the club which acknowledged results it holds (marking those it lost,
// in a fail-over, for sending again), sends the waiting ones oldest first,
// and removes each the club holds durably; stops at the first that cannot
// be sent now.
OutboxSending sendWaitingResults(ClubStore &club, ResultOutbox &outbox);
// The same, handing back the delivery of the result of that id when sent.
OutboxSending sendWaitingResults(ClubStore &club, ResultOutbox &outbox, const std::string &resultId,
                                 std::optional<ClubDelivery> &delivered);

// A finished match for a club (clubId: its identity, as ClubStore::clubId()
// gives it): kept in the outbox first, then sent with whatever waited
// before it. The delivery of this result, or nothing when
// it waits for the server.
struct ClubRecording {
    std::optional<ClubDelivery> delivery;
    OutboxSending sending;
};
ClubRecording recordClubResult(ClubStore *club, const std::string &clubId, ResultOutbox &outbox,
                               const WaitingResult &result);

} // namespace equilo
