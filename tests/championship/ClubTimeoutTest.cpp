// SPDX-License-Identifier: GPL-3.0-or-later
// A club's server that does not answer: every call ends within its bounded
// time, with the problem's box, and every result still counts once.

#include "championship/ClubPlayers.h"
#include "championship/ClubStore.h"
#include "championship/PgConnection.h"
#include "gamewindow/ReplayCheck.h"
#include "platform/ScriptedToolkit.h"
#include "tests/championship/ClubFixture.h"
#include "tests/championship/SilentServer.h"
#include "tests/support/TempFolder.h"

#include <signal.h>

#include <chrono>
#include <string>

namespace equilo {
namespace {

using namespace equilo::testing;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(ClubTimeout, AServerThatTakesTheConnectionAndNeverAnswersIsGivenUpInTime)
{
    testing::SilentServer silent;
    const auto start = Clock::now();
    try {
        ClubStore club(silent.conninfo(), ClubKeyCost::minimum());
        ADD_FAILURE() << "a silent server made a club";
    } catch (const ClubUnavailable &unavailable) {
        EXPECT_EQ(unavailable.problem(), ClubProblem::NoServer);
    }
    // The connection's timeout and the ping's, each 5 s; without them the
    // wait had no end.
    EXPECT_LT(secondsSince(start), 12.5);
}

class ClubStalledTest : public testing::ClubFixture {
protected:
    // The backend serving connection, stopped as if the server's machine
    // froze mid-request (SIGSTOP) until resumed.
    static int backendOf(PgConnection &connection)
    {
        return int(connection.query("SELECT pg_backend_pid()").number(0, 0));
    }
};

TEST_F(ClubStalledTest, ARequestWithoutAnAnswerEndsAtItsDeadline)
{
    PgConnection connection(machineConninfo(), PgTimeouts{5, std::chrono::milliseconds(300)});
    ASSERT_TRUE(connection.ok()) << connection.errorMessage();
    const int backend = backendOf(connection);
    ASSERT_EQ(::kill(backend, SIGSTOP), 0);
    const auto start = Clock::now();
    try {
        connection.query("SELECT 1");
        ADD_FAILURE() << "a stopped server answered";
    } catch (const PgError &error) {
        EXPECT_TRUE(error.timedOut());
        EXPECT_TRUE(error.connectionLost());
    }
    ::kill(backend, SIGCONT);
    EXPECT_LT(secondsSince(start), 3.0);
    EXPECT_FALSE(connection.ok());
}

TEST_F(ClubStalledTest, AResultSentToAStoppedServerWaitsAndCountsOnce)
{
    TempFolder folder;
    ScriptedToolkit toolkit;
    ClubPlayers players(machineConninfo(), toolkit, folder.path() / "outbox.db", ClubKeyCost::minimum());
    ASSERT_TRUE(players.registerPlayer("Вася", "pw"));
    // The club's thread holds one connection; its backend is the newest of
    // the role's.
    PgConnection admin(server->adminConninfo());
    const int backend = int(admin
                                .query("SELECT pid FROM pg_stat_activity WHERE usename = 'equilo_club' "
                                       "ORDER BY backend_start DESC LIMIT 1")
                                .number(0, 0));
    ASSERT_EQ(::kill(backend, SIGSTOP), 0);
    const auto start = Clock::now();
    const Replay replay = playedReplay(PlayedMatch::Victory, "Вася", 5);
    players.applyRecordedMatch(outcomeOf(replay), replay, checkReplay(replay));
    const double waited = secondsSince(start);
    ::kill(backend, SIGCONT);
    // The request's deadline (10 s), not the system's minutes.
    EXPECT_LT(waited, 13.0);
    EXPECT_GT(waited, 9.0);
    // The box first, then nothing more: the result waits in the outbox.
    ASSERT_FALSE(toolkit.boxes.empty());
    EXPECT_EQ(toolkit.boxes.front().text, "ПОБЕДА");
    EXPECT_EQ(players.waitingResults(), 1);

    players.sendWaitingResults();
    EXPECT_EQ(players.waitingResults(), 0);
    EXPECT_EQ(verifyNow().checked, 1);
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result"), 1);
    EXPECT_EQ(rowOf(*openClub(), "Вася").totals.victories, 1);
}

} // namespace
} // namespace equilo
