// SPDX-License-Identifier: GPL-3.0-or-later
// Results that cannot reach the club wait in the outbox and arrive exactly
// once: across a stopped server, a server killed during sends, and a client
// killed at any moment.

#include "championship/ResultOutbox.h"
#include "tests/championship/ClubFixture.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace equilo::testing {
namespace {

using ClubOutbox = ClubFixture;
using namespace std::chrono_literals;

// A victory of its own match (the seed) with that score.
WaitingResult victory(const std::string &login, const std::string &session, int score, int seed)
{
    return {login, session, resultOf(playedReplay(PlayedMatch::Victory, login, seed, score))};
}

// The outbox keeps each result's session, its proof: a new outbox file and
// the folders made for it are the player's alone, whatever the umask.
TEST_F(ClubOutbox, ANewOutboxIsReadableByItsUserAlone)
{
    namespace fs = std::filesystem;
    const fs::path folder = server->folder() / "fresh" / "equilo";
    const mode_t before = ::umask(022);
    {
        ResultOutbox outbox(folder / "club-outbox.db");
    }
    ::umask(before);
    EXPECT_EQ(fs::status(folder / "club-outbox.db").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

// An outbox an older game left readable by others is narrowed when opened.
TEST_F(ClubOutbox, AnOutboxReadableByOthersIsMadePrivate)
{
    namespace fs = std::filesystem;
    const fs::path file = server->folder() / "old-outbox.db";
    {
        ResultOutbox outbox(file);
        outbox.add("club", victory("Вася", "session-secret", 300, 1));
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    ResultOutbox reopened(file);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(reopened.count("club"), 1);
}

// A result whose session expired or was logged out of waits, unsent, until
// its player logs in again; then it goes with his new session.
TEST_F(ClubOutbox, AResultWhoseSessionEndedWaitsForItsPlayersNextLogin)
{
    auto club = openClub();
    const std::string expiring = sessionOf(*club, "Вася");
    const std::string loggedOut = club->logIn("Вася", "pw").session;
    const std::string other = sessionOf(*club, "Петя");
    ResultOutbox outbox(server->folder() / "outbox.db");
    const WaitingResult late = victory("Вася", expiring, 300, 1);
    const WaitingResult afterLogout = victory("Вася", loggedOut, 400, 2);
    const WaitingResult petya = victory("Петя", other, 500, 3);
    for (const WaitingResult *w : {&late, &afterLogout, &petya})
        outbox.add(club->clubId(), *w);
    PgConnection admin(server->adminConninfo());
    admin.query("UPDATE equilo.session SET created_at = now() - interval '31 days' "
                "WHERE token_hash = sha256($1)",
                {PgParam::bytes(expiring)});
    ASSERT_TRUE(club->logOut(loggedOut));

    const OutboxSending first = sendWaitingResults(*club, outbox);
    EXPECT_EQ(first.sessionEnded, 2);
    EXPECT_EQ(first.sent, 1);
    EXPECT_EQ(first.refused, 0);
    EXPECT_EQ(outbox.count(club->clubId()), 2);
    // Not sent again while they wait for the login.
    EXPECT_EQ(sendWaitingResults(*club, outbox).sessionEnded, 0);
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result"), 1);

    const std::string fresh = club->logIn("Вася", "pw").session;
    EXPECT_EQ(outbox.renewSessions(club->clubId(), club->conninfo(), "Вася", fresh), 2);
    const OutboxSending second = sendWaitingResults(*club, outbox);
    EXPECT_EQ(second.sent, 2);
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result"), 3);
}

// Sends what waits until nothing does; false when the club never answers.
bool drain(const std::string &conninfo, ResultOutbox &outbox)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        try {
            ClubStore club(conninfo, ClubKeyCost::minimum());
            const OutboxSending sending = sendWaitingResults(club, outbox);
            if (sending.waiting == 0 && sending.unconfirmed == 0)
                return true;
        } catch (const ClubUnavailable &) {
        }
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

// Plays results through the outbox as the game does, reconnecting when the
// server comes back, and announces each id once it is in the outbox.
[[noreturn]] void player(const std::string &conninfo, const std::string &clubId,
                         const std::string &session, const std::filesystem::path &outboxFile,
                         int results, int announceFd)
{
    ResultOutbox outbox(outboxFile);
    std::unique_ptr<ClubStore> club;
    for (int i = 0; i < results; ++i) {
        if (!club) {
            try {
                club = std::make_unique<ClubStore>(conninfo, ClubKeyCost::minimum());
            } catch (const ClubUnavailable &) {
            }
        }
        const WaitingResult w = victory("Вася", session, i, i);
        const ClubRecording recording = recordClubResult(club.get(), clubId, outbox, w);
        if (announceFd >= 0 && ::write(announceFd, w.result.resultId.data(), 36) != 36)
            ::_exit(3);
        if (recording.sending.problem != ClubProblem::None)
            club.reset();
        std::this_thread::sleep_for(2ms);
    }
    ::_exit(drain(conninfo, outbox) ? 0 : 2);
}

// True once the condition holds, polled for up to ten seconds.
template <typename Condition>
bool eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Asynchronous replication: a result the primary acknowledged while its
// standby was away is missing on the standby promoted in its place. The
// outbox kept it, finds the club does not know it and sends it again.
TEST_F(ClubOutbox, AResultAcknowledgedJustBeforeAFailOverCountsOnceOnThePromotedStandby)
{
    server->startStandby();
    ResultOutbox outbox(server->folder() / "local.db");
    ClubStore club(server->failoverConninfo(kRole, kRolePassword), ClubKeyCost::minimum());
    const std::string session = sessionOf(club, "Вася");
    const ClubRecording first = recordClubResult(&club, club.clubId(), outbox,
                                                 victory("Вася", session, 5, 1));
    ASSERT_TRUE(first.delivery);
    // Kept until the standby holds it too.
    EXPECT_TRUE(eventually([&] { return sendWaitingResults(club, outbox).unconfirmed == 0; }))
        << server->log();

    server->stopStandby();
    const ClubRecording second = recordClubResult(&club, club.clubId(), outbox,
                                                  victory("Вася", session, 9, 2));
    ASSERT_TRUE(second.delivery);
    EXPECT_EQ(second.delivery->status, ClubDelivery::Status::Recorded);
    EXPECT_EQ(second.sending.waiting, 0);
    EXPECT_EQ(second.sending.unconfirmed, 1); // the standby's slot has not got it
    EXPECT_EQ(sendWaitingResults(club, outbox).unconfirmed, 1);

    server->stopImmediately();
    server->restartStandby();
    server->promoteStandby();
    const OutboxSending after = sendWaitingResults(club, outbox); // reaches the promoted standby
    EXPECT_EQ(after.problem, ClubProblem::None);
    EXPECT_EQ(after.sent, 1);
    EXPECT_EQ(after.unconfirmed, 0); // the promoted server has no standby of its own
    EXPECT_EQ(outbox.pending(club.clubId()), 0);
    EXPECT_EQ(sendWaitingResults(club, outbox).sent, 0);

    const ClubVerifyOutcome verified = verifyClub(server->standbyAdminConninfo());
    EXPECT_TRUE(verified.ok) << verified.message;
    EXPECT_EQ(verified.checked, 2);
    const ChampionshipEntry row = rowOf(club, "Вася");
    EXPECT_EQ(row.totals.victories, 2);
    EXPECT_EQ(row.totals.score, 9);
}

// A result an older game kept under its connection string's text belongs to
// the club that issued its session, whatever address reaches that club now;
// one of another club stays where it is.
TEST_F(ClubOutbox, ResultsKeptUnderAnOldAddressAreSentThroughAnother)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    ResultOutbox outbox(server->folder() / "local.db");
    const std::string oldAddress = "host=club.example.org port=5432 dbname=club";
    outbox.add("", victory("Вася", session, 5, 1), oldAddress);
    outbox.add("", victory("Петя", "another club's session", 6, 2), "host=elsewhere");
    EXPECT_EQ(outbox.count("", oldAddress), 1);

    const std::string newAddress = machineConninfo() + " connect_timeout=5";
    ClubStore reached(newAddress, ClubKeyCost::minimum());
    EXPECT_EQ(reached.clubId(), club->clubId());
    const OutboxSending sending = sendWaitingResults(reached, outbox);
    EXPECT_EQ(sending.sent, 1);
    EXPECT_EQ(sending.refused, 0);
    EXPECT_EQ(sending.waiting, 0);
    EXPECT_EQ(sending.unconfirmed, 0);
    EXPECT_EQ(outbox.count("", oldAddress), 0);
    EXPECT_EQ(outbox.count("", "host=elsewhere"), 1);
    EXPECT_EQ(outbox.clubAt(newAddress), club->clubId());
    EXPECT_EQ(verifyNow().checked, 1);
    EXPECT_EQ(rowOf(*club, "Вася").totals.victories, 1);
}

TEST_F(ClubOutbox, ResultsMadeWhileTheServerIsDownArriveWhenItReturns)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    ResultOutbox outbox(server->folder() / "local.db");

    const ClubRecording online = recordClubResult(club.get(), club->clubId(), outbox,
                                                  victory("Вася", session, 5, 1));
    ASSERT_TRUE(online.delivery);
    EXPECT_EQ(online.delivery->check, ReplayCheckState::Waiting);
    EXPECT_EQ(online.sending.waiting, 0);

    server->stopImmediately();
    const ClubRecording lost = recordClubResult(club.get(), club->clubId(), outbox,
                                                victory("Вася", session, 9, 2));
    EXPECT_FALSE(lost.delivery);
    EXPECT_NE(lost.sending.problem, ClubProblem::None);
    EXPECT_EQ(lost.sending.waiting, 1);
    const ClubRecording offline = recordClubResult(nullptr, club->clubId(), outbox,
                                                   victory("Вася", session, 7, 3));
    EXPECT_EQ(offline.sending.waiting, 2);
    EXPECT_EQ(ResultOutbox(server->folder() / "local.db").count(club->clubId()), 2); // on disk
    EXPECT_EQ(outbox.count("some other club"), 0);

    server->start();
    const OutboxSending sent = sendWaitingResults(*club, outbox); // the same store reconnects
    EXPECT_EQ(sent.sent, 2);
    EXPECT_EQ(sent.waiting, 0);
    EXPECT_EQ(sendWaitingResults(*club, outbox).sent, 0);
    EXPECT_EQ(verifyNow().checked, 3);
    const ChampionshipEntry row = rowOf(*club, "Вася");
    EXPECT_EQ(row.totals.victories, 3);
    EXPECT_EQ(row.totals.score, 9);
}

TEST_F(ClubOutbox, AReplayWaitsAcrossAnOutageAndArrivesOnceAsItWasPlayed)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    ResultOutbox outbox(server->folder() / "local.db");
    server->stopImmediately();
    const WaitingResult played = victory("Вася", session, 77, 1);
    EXPECT_FALSE(recordClubResult(club.get(), club->clubId(), outbox, played).delivery);
    const std::vector<WaitingResult> kept =
        ResultOutbox(server->folder() / "local.db").waiting(club->clubId());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].result.replay, played.result.replay);
    EXPECT_EQ(kept[0].result.match.ticks, played.result.match.ticks);
    EXPECT_EQ(kept[0].result.playedAt, played.result.playedAt);

    server->start();
    EXPECT_EQ(sendWaitingResults(*club, outbox).sent, 1);
    EXPECT_EQ(sendWaitingResults(*club, outbox).sent, 0);
    EXPECT_EQ(verifyNow().checked, 1);
    EXPECT_EQ(club->recordReplay("Вася"), played.result.replay);
    EXPECT_EQ(rowOf(*club, "Вася").totals.victories, 1);
}

// An outbox file written before results carried replays keeps what waits.
TEST_F(ClubOutbox, AnOutboxOfTheFirstLayoutKeepsItsWaitingResults)
{
    const std::filesystem::path file = server->folder() / "old-outbox.db";
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(
                db,
                "CREATE TABLE club_outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT,"
                " result_id TEXT NOT NULL UNIQUE, club TEXT NOT NULL, login TEXT NOT NULL,"
                " session BLOB NOT NULL, outcome INTEGER NOT NULL, caught INTEGER NOT NULL,"
                " score INTEGER NOT NULL);"
                "INSERT INTO club_outbox (result_id, club, login, session, outcome, caught, score)"
                " VALUES ('0b7e8a3c-8f0e-4d2a-9b1c-2f3e4d5c6b7a', 'the club', 'Вася', x'01', 0, 3, 40);",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    for (int opening = 0; opening < 2; ++opening) {
        ResultOutbox outbox(file);
        EXPECT_EQ(outbox.count("", "the club"), 1); // kept under its address until the club is known
    }
    {
        ResultOutbox outbox(file);
        outbox.adopt("the club", "its identity", {});
        EXPECT_EQ(outbox.clubAt("the club"), "its identity");
        const std::vector<WaitingResult> kept = outbox.waiting("its identity");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].login, "Вася");
        EXPECT_EQ(kept[0].result.match.caught, 3);
        EXPECT_EQ(kept[0].result.match.score, 40);
        EXPECT_TRUE(kept[0].result.replay.empty());
    }
    ResultOutbox outbox(file);
    outbox.add("its identity", victory("Вася", "s", 5, 2));
    EXPECT_EQ(outbox.waiting("its identity").back().result.match.ticks, 2);
}

TEST_F(ClubOutbox, ServerKilledDuringSendsLosesAndDoublesNothing)
{
    const std::string session = sessionOf(*openClub(), "Вася");
    const std::string id = openClub()->clubId();
    constexpr int kResults = 300;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        player(machineConninfo(), id, session, server->folder() / "local.db", kResults, -1);
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::this_thread::sleep_for(150ms);
        server->stopImmediately();
        std::this_thread::sleep_for(150ms);
        server->start();
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << server->log();
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result"), kResults);
    EXPECT_EQ(verifyNow().checked, kResults);
    EXPECT_EQ(adminNumber("SELECT victories FROM equilo.player"), kResults);
    EXPECT_EQ(ResultOutbox(server->folder() / "local.db").pending(id), 0);
}

TEST_F(ClubOutbox, ClientKilledAtAnyMomentLosesAndDoublesNothing)
{
    const std::string session = sessionOf(*openClub(), "Вася");
    const std::string clubId = openClub()->clubId();
    const std::filesystem::path local = server->folder() / "local.db";
    for (const auto delay : {5ms, 40ms, 120ms}) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            player(machineConninfo(), clubId, session, local, 1000000, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        std::set<std::string> announced;
        char id[36];
        while (::read(fds[0], id, sizeof id) == ssize_t(sizeof id))
            announced.insert(std::string(id, sizeof id));
        ::close(fds[0]);

        ResultOutbox outbox(local);
        ASSERT_TRUE(drain(machineConninfo(), outbox));
        PgConnection admin(server->adminConninfo());
        PgRows ids = admin.query("SELECT id::text FROM equilo.result");
        std::set<std::string> arrived;
        for (int i = 0; i < ids.count(); ++i)
            arrived.insert(ids.text(i, 0));
        // Everything announced arrived; at most the one result being written
        // when the kill came arrived unannounced.
        for (const std::string &a : announced)
            EXPECT_EQ(arrived.count(a), 1u);
        EXPECT_LE(arrived.size(), announced.size() + 1);
        EXPECT_EQ(verifyNow().checked, ids.count());
        EXPECT_EQ(admin.query("SELECT victories FROM equilo.player").number(0, 0), ids.count());
        admin.exec("DELETE FROM equilo.result");
        admin.exec("UPDATE equilo.player SET victories = 0");
    }
}

} // namespace
} // namespace equilo::testing
