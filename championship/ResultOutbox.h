// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Results waiting for their club: a table in an SQLite file of the machine's
// (club-outbox.db beside the account store), each with its replay. A result is written here before it is
// sent and removed only once the club has it, so a crash, a cut network or a stopped server at any
// moment loses nothing, and the result's own id makes a resend count once.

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
    // Opens (creating when needed) the outbox in databaseFile. Raises
    // std::runtime_error when the file cannot be opened or written.
    explicit ResultOutbox(std::filesystem::path databaseFile, int busyTimeoutMs = 5000);
    ~ResultOutbox();
    ResultOutbox(const ResultOutbox &) = delete;
    ResultOutbox &operator=(const ResultOutbox &) = delete;

    // Durable when it returns; raises when the store refuses the write.
    void add(const std::string &club, const WaitingResult &waiting);
    // The club's waiting results, oldest first.
    std::vector<WaitingResult> waiting(const std::string &club);
    int count(const std::string &club);
    void remove(const std::string &resultId);

private:
    void migrate();

    SqliteDatabase db_;
};

struct OutboxSending {
    int sent = 0;                            // the club has them now
    int refused = 0;                         // the club will never take them (its session was forgotten)
    int waiting = 0;                         // still in the outbox
    ClubProblem problem = ClubProblem::None; // why sending stopped
};

// Sends the club's waiting results, oldest first, removing each once the
// club has it; stops at the first that cannot be sent now.
OutboxSending sendWaitingResults(ClubStore &club, ResultOutbox &outbox);
// The same, handing back the delivery of the result of that id when sent.
OutboxSending sendWaitingResults(ClubStore &club, ResultOutbox &outbox, const std::string &resultId,
                                 std::optional<ClubDelivery> &delivered);

// A finished match for a club (clubKey: its connection string, as
// ClubStore::conninfo() gives it): kept in the outbox first, then sent with
// whatever waited before it. The delivery of this result, or nothing when
// it waits for the server.
struct ClubRecording {
    std::optional<ClubDelivery> delivery;
    OutboxSending sending;
};
ClubRecording recordClubResult(ClubStore *club, const std::string &clubKey, ResultOutbox &outbox,
                               const WaitingResult &result);

} // namespace equilo
