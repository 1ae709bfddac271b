// SPDX-License-Identifier: GPL-3.0-or-later
// A club under load, on a throw-away PostgreSQL cluster of its own:
//
//   club_load [--clients N] [--seconds S] [--players P]
//
// N machines (50) record results for S seconds (60), each through its own
// connection and with a minute's replay, resending every tenth result as
// after a lost reply; then the table of P players (10000) is fetched as the
// game does. Prints results per second, latency percentiles, the number of
// acknowledged results the club does not hold (lost, must be 0), those
// counted before their check (must be 0) and the table's fetch time (goal
// <= 50 ms).

#include "championship/ClubStore.h"
#include "championship/PgConnection.h"
#include "gamewindow/HeadlessMatch.h"
#include "tests/support/ThrowawayPostgres.h"
#include "tools/club/ClubAdmin.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace equilo;

struct Options {
    int clients = 50;
    int seconds = 60;
    int players = 10000;
};

Options parse(int argc, char **argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--clients") == 0)
            o.clients = value;
        else if (std::strcmp(argv[i], "--seconds") == 0)
            o.seconds = value;
        else if (std::strcmp(argv[i], "--players") == 0)
            o.players = value;
    }
    return o;
}

double percentile(std::vector<double> &sorted, double p)
{
    if (sorted.empty())
        return 0;
    return sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size())))];
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parse(argc, argv);
    equilo::testing::ThrowawayPostgres server;
    // One machine's role stands for all the machines: each holds one
    // connection, as a machine of its own would.
    MachineOptions machine;
    machine.name = "bench_machine";
    machine.password = "bench";
    machine.connectionLimit = std::min(options.clients + 10, kMaxMachineConnections);
    for (const ClubAdminOutcome &made :
         {initClub(server.adminConninfo(), {}), addMachine(server.adminConninfo(), machine)})
        if (!made.ok) {
            std::fprintf(stderr, "%s\n", made.message.c_str());
            return 1;
        }
    const std::string conninfo = server.conninfo(machine.name, *machine.password);

    // Half the machines play for one shared player, the others for their own.
    ClubStore(conninfo, ClubKeyCost::minimum()).registerPlayer("общий", "pw");
    // Each machine sends the replay of a minute in a random town with its
    // results, made here, one after another (a match uses the process's
    // random generator).
    std::vector<Replay> replays;
    {
        ObjectCatalogue catalogue;
        catalogue.fill();
        WindowPictures pictures;
        pictures.load();
        for (int m = 0; m < options.clients; ++m) {
            HeadlessMatch match;
            match.randomTown = true;
            match.seed = 1000 + m;
            match.drawn = false;
            match.maxTicks = 600;
            for (std::int64_t tick = 1; tick < 600; tick += 7)
                match.keys.push_back({tick, 37 + int(tick % 4)});
            replays.push_back(playHeadless(catalogue, pictures, match).replay.value_or(Replay{}));
            replays.back().player = m % 2 ? "машина-" + std::to_string(m) : "общий";
        }
    }
    std::atomic<long> acknowledged{0}, failures{0};
    std::mutex latencyLock;
    std::vector<double> latencies;
    const auto deadline = Clock::now() + std::chrono::seconds(options.seconds);
    std::vector<std::thread> machines;
    for (int m = 0; m < options.clients; ++m)
        machines.emplace_back([&, m] {
            std::vector<double> mine;
            try {
                ClubStore club(conninfo, ClubKeyCost::minimum());
                std::string login = "общий";
                if (m % 2) {
                    login = "машина-" + std::to_string(m);
                    club.registerPlayer(login, "pw");
                }
                const std::string session = club.logIn(login, "pw").session;
                for (int i = 0; Clock::now() < deadline; ++i) {
                    const ClubResult r = clubResultOf(replays[std::size_t(m)], newClubResultId());
                    const auto start = Clock::now();
                    try {
                        for (int send = 0; send < (i % 10 == 0 ? 2 : 1); ++send)
                            club.sendResult(session, r);
                        ++acknowledged;
                    } catch (const ClubUnavailable &) {
                        ++failures;
                    }
                    mine.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                }
            } catch (const std::exception &e) {
                std::fprintf(stderr, "machine %d: %s\n", m, e.what());
                ++failures;
            }
            std::lock_guard lock(latencyLock);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    for (std::thread &t : machines)
        t.join();

    PgConnection admin(server.adminConninfo());
    const long held = long(admin.query("SELECT count(*) FROM equilo.result").number(0, 0));
    // Nothing counts before the verifier has played it again.
    const long counted = long(
        admin.query("SELECT sum(victories + defeats + tribunals) FROM equilo.player").number(0, 0));
    const long waiting = long(
        admin.query("SELECT count(*) FROM equilo.result WHERE check_state = 0").number(0, 0));
    std::sort(latencies.begin(), latencies.end());
    std::printf("clients %d, seconds %d\n", options.clients, options.seconds);
    std::printf("results acknowledged %ld, failed sends %ld, results/s %.0f\n", acknowledged.load(),
                failures.load(), double(acknowledged) / options.seconds);
    std::printf("latency ms: p50 %.2f  p99 %.2f  max %.2f\n", percentile(latencies, 0.5),
                percentile(latencies, 0.99), latencies.empty() ? 0 : latencies.back());
    std::printf(
        "lost %ld (acknowledged but not held), counted before their check %ld, not waiting %ld\n",
        acknowledged - held, counted, held - waiting);

    // The table: players made directly, as their registrations would leave them.
    admin.query(
        "INSERT INTO equilo.player (login, salt, ops_limit, mem_limit, verifier, score, caught, "
        "victories) "
        "SELECT 'игрок-' || g, decode(repeat('00', 16), 'hex'), 1, 8192, sha256(g::text::bytea), "
        "g % 5000, g % 300, g % 40 FROM generate_series(1, $1) g",
        {PgParam::number(options.players)});
    ClubStore club(conninfo, ClubKeyCost::minimum());
    std::vector<double> fetches;
    std::size_t rows = 0;
    for (int i = 0; i < 21; ++i) {
        const auto start = Clock::now();
        rows = club.table().size();
        fetches.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(fetches.begin(), fetches.end());
    std::printf("table of %zu players: median %.1f ms, best %.1f ms, worst %.1f ms (goal <= 50 ms)\n",
                rows, fetches[fetches.size() / 2], fetches.front(), fetches.back());
    return acknowledged == held && counted == 0 && waiting == held ? 0 : 1;
}
