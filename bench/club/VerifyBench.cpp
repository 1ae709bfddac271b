// SPDX-License-Identifier: GPL-3.0-or-later
// The club's verifier against a throw-away PostgreSQL cluster of its own:
//
//   club_verify_bench [--results N] [--jobs 1,2,4]
//
// N results (4000) of one-minute matches (600 ticks; the random town and a
// shipped level, steered as players steer) wait; for each count of jobs the
// verifier checks them all, from waiting again each time. Prints the pass's
// results per second, the verifier's CPU time per result and the results per
// second per core of it (goal: at least 1,000), and the check alone on one
// thread (the replay played again, without the server).

#include "championship/ClubStore.h"
#include "championship/PgConnection.h"
#include "gamewindow/HeadlessMatch.h"
#include "gamewindow/ReplayCheck.h"
#include "tests/support/ThrowawayPostgres.h"
#include "tools/club/ClubAdmin.h"
#include "tools/club/ClubVerify.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace equilo;

double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A minute of play: an arrow held for a moment, then another.
Replay minuteOfPlay(int index)
{
    HeadlessMatch match;
    match.drawn = false;
    match.seed = 5000 + index;
    match.maxTicks = 600;
    match.randomTown = index % 2 == 0;
    if (!match.randomTown)
        match.levelPath = std::string(EQUILO_SOURCE_DIR) + "/levels/01-square.eqv";
    std::mt19937 random(static_cast<unsigned>(index));
    for (std::int64_t tick = 1; tick <= 600;) {
        const int arrow = 37 + int(random() % 4);
        const std::int64_t held = 2 + std::int64_t(random() % 19);
        for (std::int64_t t = tick; t < tick + held && t <= 600; ++t)
            match.keys.push_back({t, arrow});
        tick += held + std::int64_t(random() % 10);
    }
    return playHeadless(headlessCatalogue(), headlessPictures(), match).replay.value_or(Replay{});
}

} // namespace

int main(int argc, char **argv)
{
    int results = 4000;
    std::vector<int> jobCounts = {1, 2, 4};
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--results") == 0) {
            results = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--jobs") == 0) {
            jobCounts.clear();
            std::istringstream list(argv[i + 1]);
            for (std::string item; std::getline(list, item, ',');)
                jobCounts.push_back(std::max(1, std::atoi(item.c_str())));
        }
    }
    equilo::testing::ThrowawayPostgres server;
    MachineOptions machine;
    machine.name = "bench_machine";
    machine.password = "bench";
    for (const ClubAdminOutcome &made :
         {initClub(server.adminConninfo(), {}), addMachine(server.adminConninfo(), machine)})
        if (!made.ok) {
            std::fprintf(stderr, "%s\n", made.message.c_str());
            return 1;
        }
    constexpr int kPlayers = 64, kMatches = 64;
    std::vector<Replay> minutes;
    for (int m = 0; m < kMatches; ++m)
        minutes.push_back(minuteOfPlay(m));

    // The check alone, on this thread.
    {
        ReplayChecker checker(headlessCatalogue(), headlessPictures());
        const auto start = Clock::now();
        const double cpu = cpuSeconds();
        int held = 0;
        for (int i = 0; i < 1000; ++i)
            held += checker.check(minutes[std::size_t(i % kMatches)]).holds;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("check alone: %d replays of 600 ticks in %.3f s (%.3f s CPU): %.0f a second, "
                    "%.3f ms each; %d held\n",
                    1000, seconds, cpuSeconds() - cpu, 1000 / seconds, seconds, held);
    }

    {
        ClubStore club(server.conninfo(machine.name, *machine.password), ClubKeyCost::minimum());
        std::vector<std::string> sessions;
        for (int p = 0; p < kPlayers; ++p) {
            const std::string login = "игрок-" + std::to_string(p);
            club.registerPlayer(login, "pw");
            sessions.push_back(club.logIn(login, "pw").session);
        }
        for (int r = 0; r < results; ++r) {
            Replay replay = minutes[std::size_t((r / kPlayers) % kMatches)];
            replay.player = "игрок-" + std::to_string(r % kPlayers);
            club.sendResult(sessions[std::size_t(r % kPlayers)],
                            clubResultOf(replay, newClubResultId()));
        }
    }

    PgConnection admin(server.adminConninfo());
    std::printf("%d results of a minute waiting\n", results);
    std::printf("jobs  results/s  verifier CPU ms/result  results/s per core of CPU\n");
    for (const int jobs : jobCounts) {
        admin.exec("UPDATE equilo.result SET check_state = 0, checked_at = NULL, claimed_until = NULL, "
                   "play = NULL, was_record = false");
        admin.exec("DELETE FROM equilo.counted_match");
        ClubVerifyOptions options;
        options.jobs = jobs;
        const double cpu = cpuSeconds();
        const auto start = Clock::now();
        const ClubVerifyOutcome outcome = verifyClub(server.adminConninfo(), options);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const double used = cpuSeconds() - cpu;
        if (!outcome.ok || outcome.checked != results)
            std::fprintf(stderr, "jobs %d: checked %d, refused %d, set aside %d: %s\n", jobs,
                         outcome.checked, outcome.refused, outcome.setAside, outcome.message.c_str());
        std::printf("%4d  %9.0f  %22.3f  %25.0f\n", jobs, outcome.checked / seconds,
                    1000 * used / outcome.checked, outcome.checked / used);
    }
    return 0;
}
