// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A club: accounts and the championship kept by a PostgreSQL database that
// many machines share. Every operation is one call of one of the club's
// functions, so the server's transactions, not locks of ours, keep
// concurrent machines apart. A failure to reach the server raises
// ClubUnavailable; the caller decides whether to keep a result for later.

#include "championship/ClubConnectionCheck.h"
#include "championship/ClubKey.h"
#include "championship/ClubLevels.h"
#include "championship/ClubProblem.h"
#include "championship/ClubResultId.h"
#include "championship/LevelRecords.h"
#include "championship/PlayerStore.h"
#include "world/ReplayVerdict.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace equilo {

class PgConnection;

class ClubUnavailable : public std::runtime_error {
public:
    ClubUnavailable(ClubProblem problem, const std::string &detail)
        : std::runtime_error(detail), problem_(problem)
    {
    }
    ClubProblem problem() const { return problem_; }

private:
    ClubProblem problem_;
};

// What the club answers a login to register. A login is kept in its NFKC
// form; the club refuses one that another player's looks like (the same
// confusable skeleton), one with invisible or direction characters and
// one that starts or ends with a space.
enum class ClubRegistration {
    Registered,
    Taken,
    LookAlike,
    InvisibleCharacters,
    EdgeSpaces,
    UnusableLogin
};

struct ClubLogin {
    enum class Outcome {
        LoggedIn,
        UnknownLogin,
        WrongPassword,
        Banned,            // the administrator keeps the player out
        MustChoosePassword // the administrator reset the password: choosePassword
    } outcome = Outcome::UnknownLogin;
    std::string session; // the proof results are sent with; secret
    PlayerTotals totals;
};

struct ClubResult {
    std::string resultId; // made once by the client, so a resend counts once
    // Its result, caught, score, leftEarly and ticks, as the replay claims
    // them, and the replay's text (writeReplay): the club's verifier plays it
    // again before the result counts.
    FinishedMatch match;
    std::string playedAt; // the replay's date
    std::string replay;
};

// What the club says of a result it holds (ClubStore::heldResults).
struct ClubHeldResult {
    std::string resultId;
    ReplayCheckState check = ReplayCheckState::Waiting;
    // Checked, or kept by every standby that could take the server's place:
    // a fail-over cannot lose it.
    bool durable = false;
};

// A result as its replay makes it: the claims taken from the replay itself.
ClubResult clubResultOf(const Replay &replay, std::string resultId);

struct ClubDelivery {
    // Recorded now or by an earlier send of the same result; Refused when
    // the server will never take it (a malformed result); SessionEnded when
    // its session expired, was ended or was never the club's: the player
    // logs in again and the result goes with the new session.
    enum class Status { Recorded, Refused, SessionEnded } status = Status::Refused;
    bool record = false; // the result raised the player's best score (once checked)
    ReplayCheckState check = ReplayCheckState::Waiting;
};

// The most bytes of replay text a club keeps with a result.
inline constexpr std::size_t kClubMaxReplayBytes = std::size_t(1) << 20;

// Logins a club can keep: UTF-8 without NUL or control characters, 1 to
// kClubLoginMaxBytes bytes.
inline constexpr std::size_t kClubLoginMaxBytes = 256;
bool clubAcceptsLogin(std::string_view login);

// The most rows a club serves in one page of its table.
inline constexpr int kClubTablePageLimit = 200;

class ClubStore {
public:
    // Connects and checks that the database holds a club this build speaks.
    // Raises ClubUnavailable with the reason when it cannot be used.
    explicit ClubStore(std::string conninfo, ClubKeyCost registrationCost = ClubKeyCost::interactive());
    ~ClubStore();
    ClubStore(const ClubStore &) = delete;
    ClubStore &operator=(const ClubStore &) = delete;

    const std::string &clubName() const { return clubName_; }
    const std::string &conninfo() const { return conninfo_; }
    // The club's identity, the same at every address that reaches it and on
    // every copy of its database.
    const std::string &clubId() const { return clubId_; }

    // True when the club has a player of that login.
    bool hasPlayer(std::string_view login);
    // Why registering the login would be refused, or nothing when it is free.
    std::optional<ClubRegistration> loginRefusal(std::string_view login);
    ClubRegistration registerPlayer(std::string_view login, std::string_view password);
    ClubLogin logIn(std::string_view login, std::string_view password);
    // After MustChoosePassword: the password the administrator gave, then
    // the player's own. LoggedIn (with no session: the player logs in with
    // the new one), UnknownLogin or WrongPassword.
    ClubLogin::Outcome choosePassword(std::string_view login, std::string_view givenPassword,
                                      std::string_view newPassword);
    // Ends the session; true when the club had it.
    bool logOut(std::string_view session);
    ClubDelivery sendResult(std::string_view session, const ClubResult &result);
    // Which of these results the club holds (ids that are no UUID it cannot).
    std::vector<ClubHeldResult> heldResults(const std::vector<std::string> &resultIds);
    // Which of these session tokens the club issued.
    std::vector<std::string> knownSessions(const std::vector<std::string> &sessions);
    // Every player in registration order.
    std::vector<ChampionshipEntry> table();
    // The first `limit` rows of the table in its order (1 to
    // kClubTablePageLimit), as the club computes them, and the session's
    // player's place with his row when it lies beyond them (none for an
    // empty or unknown session).
    ChampionshipPage championshipPage(std::string_view session, int limit);
    // The session's player's last matches that have a replay, newest first
    // (at most 100; the summaries' player is left empty).
    std::vector<ReplaySummary> recentMatches(std::string_view session);
    // The replay text of one of the session's player's matches, by its
    // summary's id; nothing when the club keeps none.
    std::optional<std::string> matchReplay(std::string_view session, std::int64_t id);
    // The replay text of the checked match that set the player's record.
    std::optional<std::string> recordReplay(std::string_view login);

    // The club's towns: the random town and the game's levels first, then
    // the published ones by when (a withdrawn town is not among them).
    std::vector<ClubLevel> levels();
    // Publishes a town for the session's player: its level file's bytes,
    // with its identity (levelIdentity of them), which the club's verifier
    // confirms before any result on it counts.
    ClubPublishing publishLevel(std::string_view session, std::string_view name, std::string_view body,
                                std::string_view identity);
    // A town's level file, to play it; nothing for a town the club does not
    // list or whose file its verifier has not yet read.
    std::optional<std::string> levelBody(std::string_view identity);
    // A town's table, best first, at most limit rows (1 to 100).
    LevelTable levelTable(std::string_view level, int limit);
    // The session's player's figures on every town he played.
    std::vector<LevelProgressEntry> levelProgress(std::string_view session);
    // The replay text of the run the town's table shows for the player.
    std::optional<std::string> levelRecordReplay(std::string_view level, std::string_view login);

private:
    PgConnection &connection(); // reconnects when the last one broke
    // Runs an operation that may safely run twice, again on a fresh
    // connection when the old one turns out to be broken (a server restart
    // ends every connection, which is seen only at the next query).
    template <typename Operation>
    auto onLiveConnection(Operation operation);
    [[noreturn]] void failed(const std::exception &error);

    std::string conninfo_;
    ClubKeyCost registrationCost_;
    std::unique_ptr<PgConnection> connection_;
    std::string clubName_;
    std::string clubId_;
};

} // namespace equilo
