// SPDX-License-Identifier: GPL-3.0-or-later
// Many machines recording results at once: every acknowledged result counts,
// exactly once, and nothing else does.

#include "tests/championship/ClubFixture.h"

#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace equilo::testing {
namespace {

using ClubConcurrency = ClubFixture;

// Counts results by the club's own rules, so that it can be compared with a table row: the caught
// are added for victories only. Failures count sends that threw and have no column in the table.
struct Tally {
    int victories = 0, defeats = 0, tribunals = 0, caught = 0, failures = 0;
    void add(const ClubResult &r)
    {
        victories += r.match.result == MatchResult::Victory;
        defeats += r.match.result == MatchResult::Defeat;
        tribunals += r.match.result == MatchResult::Tribunal;
        caught += r.match.result == MatchResult::Victory ? r.match.caught : 0;
    }
};

// Crosses the pipe as raw bytes, so it must hold plain numbers only; a string or pointer would
// mean nothing in the parent. At 11 ints, 44 bytes where an int has 4, it is small enough for a
// pipe write to be atomic.
struct Report {
    int index;
    Tally shared, own;
};

// The score is not compared, being a best value and not a sum that a tally could hold.
void expectRow(const ChampionshipEntry &row, const Tally &acknowledged)
{
    EXPECT_EQ(row.totals.victories, acknowledged.victories) << row.login;
    EXPECT_EQ(row.totals.defeats, acknowledged.defeats) << row.login;
    EXPECT_EQ(row.totals.tribunals, acknowledged.tribunals) << row.login;
    EXPECT_EQ(row.totals.caught, acknowledged.caught) << row.login;
}

constexpr int kProcesses = 8;
// Has to be even, as half the results go to the shared player, and at most 1000, or the match
// numbers of two machines would overlap.
constexpr int kResultsEach = 40;

// One machine: logs in as the shared player and as its own, sends results
// (every third one twice, as after a lost reply) and reports what the club
// acknowledged for each player; they count once the verifier has checked them.
void machine(const std::string &conninfo, int index, int reportFd)
{
    Report report{index, {}, {}};
    // The tallies and the sessions below are in the same order, shared first, so that one index
    // picks both.
    Tally *tallies[2] = {&report.shared, &report.own};
    try {
        ClubStore club(conninfo, ClubKeyCost::minimum());
        const std::string own = "машина-" + std::to_string(index);
        club.registerPlayer(own, "pw");
        const std::string sessions[2] = {club.logIn("общий", "pw").session,
                                         club.logIn(own, "pw").session};
        for (int i = 0; i < kResultsEach; ++i) {
            const int who = i % 2;
            const std::string &login = who == 0 ? std::string("общий") : own;
            // Adding the index shifts the defeats between machines: machine 0 loses at i = 1, 4, 7
            // and machine 1 at i = 0, 3, 6.
            const PlayedMatch kind = (i + index) % 3 == 1 ? PlayedMatch::Defeat : PlayedMatch::Victory;
            // Gives each match a number of its own: machine 3 at i = 7 plays match 3007.
            const ClubResult r = resultOf(playedReplay(kind, login, index * 1000 + i, i));
            for (int send = 0; send < (i % 3 == 0 ? 2 : 1); ++send) {
                try {
                    // Only the first send is tallied; a repeat must add nothing to the totals,
                    // whatever the club answers to it.
                    if (club.sendResult(sessions[who], r).status == ClubDelivery::Status::Recorded &&
                        send == 0)
                        tallies[who]->add(r);
                } catch (const ClubUnavailable &) {
                    ++tallies[who]->failures;
                }
            }
        }
    } catch (...) {
        // Any other exception ends here, where 1000 failures are sure to break the parent's check
        // for 0.
        report.shared.failures = 1000;
    }
    const ssize_t written = ::write(reportFd, &report, sizeof report);
    ::_exit(written == sizeof report ? 0 : 1);
}

TEST_F(ClubConcurrency, TotalsEqualTheSumOfAcknowledgedResults)
{
    // Must come before the forks: the machines register only their own players and merely log in
    // as this one.
    openClub()->registerPlayer("общий", "pw");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Does not return: it ends in _exit, so the child neither goes on forking nor runs the
            // fixture's teardown.
            machine(machineConninfo(), i, fds[1]);
        }
        children.push_back(child);
    }
    ::close(fds[1]);
    Tally shared;
    std::map<std::string, Tally> own;
    for (int i = 0; i < kProcesses; ++i) {
        Report report;
        // Reports arrive in the order the machines finish, hence the index inside them. With the
        // parent's write end closed, a child that dies silently leads to a short read and not to
        // an endless wait.
        ASSERT_EQ(::read(fds[0], &report, sizeof report), ssize_t(sizeof report));
        EXPECT_EQ(report.shared.failures + report.own.failures, 0);
        shared.victories += report.shared.victories;
        shared.defeats += report.shared.defeats;
        shared.tribunals += report.shared.tribunals;
        shared.caught += report.shared.caught;
        own["машина-" + std::to_string(report.index)] = report.own;
    }
    ::close(fds[0]);
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    auto club = openClub();
    // Everything is acknowledged by now, but nothing counts before the verifier has run.
    EXPECT_EQ(rowOf(*club, "общий").totals.victories, 0);
    const ClubVerifyOutcome verified = verifyNow();
    // 8 machines with 40 results make 320; the repeated sends are not checked as extra results.
    EXPECT_EQ(verified.checked, kProcesses * kResultsEach);
    EXPECT_EQ(verified.refused, 0);
    const ChampionshipEntry sharedRow = rowOf(*club, "общий");
    expectRow(sharedRow, shared);
    // Every second result went to the shared player: 160 in all.
    EXPECT_EQ(sharedRow.totals.victories + sharedRow.totals.defeats + sharedRow.totals.tribunals,
              kProcesses * kResultsEach / 2);
    ASSERT_EQ(own.size(), std::size_t(kProcesses));
    for (const auto &[login, acknowledged] : own)
        expectRow(rowOf(*club, login), acknowledged);
    // Each machine sent 14 of its 40 results twice, 112 repeats altogether, and none of them made
    // a row.
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result"), kProcesses * kResultsEach);
}

} // namespace
} // namespace equilo::testing
