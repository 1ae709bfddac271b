// SPDX-License-Identifier: GPL-3.0-or-later
// A club under load, on a throw-away PostgreSQL cluster of its own:
//
//   club_load [--clients N] [--seconds S] [--players P] [--window W] [--pace R]
//
// N machines (50) record results for S seconds (60), each through its own
// connection and with a minute's replay, resending every tenth result as
// after a lost reply (with --pace, at most R results a second each, so
// that a long run fits on the disk: nothing is pruned before its check);
// then the table of P players (100000) is asked for as
// the game does. Prints results per second and latency percentiles over the
// whole run and for its first and last W seconds side by side (60, or half
// the run when shorter; goal: no fall, p99 <= 25 ms), the server's CPU time
// per result (all its processes; goal <= 0.25 ms), the number of
// acknowledged results the club does not hold (lost, must be 0), those
// counted before their check (must be 0), and the time of a page of the
// table (100 rows and the player's own place; goal <= 20 ms) beside the
// whole table's fetch.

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
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace equilo;

struct Options {
    int clients = 50;
    int seconds = 60;
    int players = 100000;
    int window = 0; // seconds; 0: a minute, or half the run
    int pace = 0;   // results a second per machine; 0: as fast as it can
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
        else if (std::strcmp(argv[i], "--window") == 0)
            o.window = value;
        else if (std::strcmp(argv[i], "--pace") == 0)
            o.pace = value;
    }
    return o;
}

double percentile(std::vector<double> &sorted, double p)
{
    if (sorted.empty())
        return 0;
    return sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size())))];
}

// One process's CPU time from /proc/PID/stat, in clock ticks: its own, and
// with `reaped` also that of its children it has waited for.
long long cpuTicks(pid_t pid, bool reaped)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long values[17] = {};
    // After the name: state (3) .. cstime (17); utime is the 14th field.
    for (int i = 3; i <= 17 && fields >> field; ++i)
        values[i - 1] = std::atoll(field.c_str());
    return values[13] + values[14] + (reaped ? values[15] + values[16] : 0);
}

// The parent of a process, from /proc/PID/stat.
pid_t parentOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string state;
    pid_t parent = 0;
    fields >> state >> parent;
    return parent;
}

// The CPU seconds the whole server has used: the postmaster, the children it
// has reaped (every connection that ended) and those still running.
double serverCpuSeconds(const std::filesystem::path &dataFolder)
{
    std::ifstream pidFile(dataFolder / "postmaster.pid");
    pid_t postmaster = 0;
    pidFile >> postmaster;
    if (postmaster <= 0)
        return 0;
    long long ticks = cpuTicks(postmaster, true);
    if (DIR *proc = ::opendir("/proc")) {
        while (const dirent *entry = ::readdir(proc)) {
            const pid_t pid = pid_t(std::atoi(entry->d_name));
            if (pid > 0 && parentOf(pid) == postmaster)
                ticks += cpuTicks(pid, false);
        }
        ::closedir(proc);
    }
    return double(ticks) / double(::sysconf(_SC_CLK_TCK));
}

struct Sample {
    double at;      // seconds since the start
    double latency; // ms
};

void printSpan(const char *name, std::vector<Sample> samples, double from, double to)
{
    std::vector<double> latencies;
    for (const Sample &s : samples)
        if (s.at >= from && s.at < to)
            latencies.push_back(s.latency);
    std::sort(latencies.begin(), latencies.end());
    std::printf("%-12s %5.0f-%5.0f s  results/s %7.0f  p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms\n", name,
                from, to, double(latencies.size()) / (to - from), percentile(latencies, 0.5),
                percentile(latencies, 0.99), latencies.empty() ? 0 : latencies.back());
}

template <typename Call>
void timePage(const char *what, int repeats, Call call)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        call();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("  %-44s median %6.2f ms  best %6.2f ms  worst %6.2f ms\n", what,
                times[times.size() / 2], times.front(), times.back());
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
    std::vector<Sample> samples;
    const double cpuBefore = serverCpuSeconds(server.folder() / "data");
    const auto begun = Clock::now();
    const auto deadline = begun + std::chrono::seconds(options.seconds);
    std::vector<std::thread> machines;
    for (int m = 0; m < options.clients; ++m)
        machines.emplace_back([&, m] {
            std::vector<Sample> mine;
            try {
                ClubStore club(conninfo, ClubKeyCost::minimum());
                std::string login = "общий";
                if (m % 2) {
                    login = "машина-" + std::to_string(m);
                    club.registerPlayer(login, "pw");
                }
                const std::string session = club.logIn(login, "pw").session;
                for (int i = 0; Clock::now() < deadline; ++i) {
                    if (options.pace > 0)
                        std::this_thread::sleep_until(
                            begun + i * std::chrono::microseconds(1000000 / options.pace));
                    const ClubResult r = clubResultOf(replays[std::size_t(m)], newClubResultId());
                    const auto start = Clock::now();
                    try {
                        for (int send = 0; send < (i % 10 == 0 ? 2 : 1); ++send)
                            club.sendResult(session, r);
                        ++acknowledged;
                    } catch (const ClubUnavailable &) {
                        ++failures;
                    }
                    const auto end = Clock::now();
                    mine.push_back({std::chrono::duration<double>(end - begun).count(),
                                    std::chrono::duration<double, std::milli>(end - start).count()});
                }
            } catch (const std::exception &e) {
                std::fprintf(stderr, "machine %d: %s\n", m, e.what());
                ++failures;
            }
            std::lock_guard lock(latencyLock);
            samples.insert(samples.end(), mine.begin(), mine.end());
        });
    for (std::thread &t : machines)
        t.join();
    // Every machine's connection has ended: the server has reaped them, and
    // their CPU time is the postmaster's children's.
    double cpuAfter = serverCpuSeconds(server.folder() / "data");
    for (int wait = 0; wait < 50; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        cpuAfter = std::max(cpuAfter, serverCpuSeconds(server.folder() / "data"));
    }

    PgConnection admin(server.adminConninfo());
    const long held = long(admin.query("SELECT count(*) FROM equilo.result").number(0, 0));
    // Nothing counts before the verifier has played it again.
    const long counted = long(
        admin.query("SELECT sum(victories + defeats + tribunals) FROM equilo.player").number(0, 0));
    const long waiting = long(
        admin.query("SELECT count(*) FROM equilo.result WHERE check_state = 0").number(0, 0));
    PgRows sizes = admin.query(
        "SELECT avg(octet_length(body))::bigint, avg(pg_column_size(body))::bigint "
        "FROM equilo.replay");
    std::printf("clients %d, seconds %d, replays of %lld bytes (%lld stored)\n", options.clients,
                options.seconds, sizes.number(0, 0), sizes.number(0, 1));
    std::printf("results acknowledged %ld, failed sends %ld\n", acknowledged.load(), failures.load());
    const double span = options.window > 0 ? std::min(options.window, options.seconds)
                                           : std::min(60.0, options.seconds / 2.0);
    printSpan("whole run", samples, 0, options.seconds);
    printSpan("first", samples, 0, span);
    printSpan("last", samples, options.seconds - span, options.seconds);
    // Each result is sent once more every tenth time: count the sends.
    const double sends = double(acknowledged) * 1.1;
    std::printf("server CPU: %.1f s, %.3f ms per result sent (goal <= 0.25 ms)\n", cpuAfter - cpuBefore,
                sends > 0 ? (cpuAfter - cpuBefore) * 1000 / sends : 0);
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
    admin.exec("ANALYZE");
    ClubStore club(conninfo, ClubKeyCost::minimum());
    // Sessions of the players at the top, in the middle and at the bottom of
    // the table's order.
    admin.exec("INSERT INTO equilo.session (token_hash, player_id) "
               "SELECT sha256(('bench-' || p.id)::bytea), p.id FROM equilo.player p");
    const auto sessionAt = [&](const char *order) {
        return "bench-" +
               std::to_string(admin
                                  .query((std::string("SELECT id FROM equilo.player ORDER BY ") + order +
                                          " LIMIT 1")
                                             .c_str())
                                  .number(0, 0));
    };
    const std::string top = sessionAt("score DESC, id");
    const std::string middle = sessionAt("abs(score - 2500), id");
    const std::string bottom = sessionAt("score, id DESC");
    const std::size_t rows = club.table().size();
    std::printf("table of %zu players:\n", rows);
    timePage("page of 100, no player", 21, [&] { club.championshipPage({}, 100); });
    timePage("page of 100, the player at the top", 21, [&] { club.championshipPage(top, 100); });
    timePage("page of 100, a player in the middle", 21, [&] { club.championshipPage(middle, 100); });
    timePage("page of 100, the player at the bottom", 21, [&] { club.championshipPage(bottom, 100); });
    timePage("the whole table, as machines fetched it before", 5, [&] { club.table(); });

    // A player's removal (a cheater's, say) with 12,867 results, each with
    // its replay and counted match, and a session on each of 50 machines.
    admin.exec("INSERT INTO equilo.player (login, salt, ops_limit, mem_limit, verifier) "
               "VALUES ('удаляемый', decode(repeat('00', 16), 'hex'), 1, 8192, sha256('x'))");
    const std::string removed = std::to_string(
        admin.query("SELECT id FROM equilo.player WHERE login = 'удаляемый'").number(0, 0));
    admin.exec(("INSERT INTO equilo.result (id, player_id, outcome, caught, match_score, was_record, "
                "left_early, ticks, played_at, check_state) SELECT gen_random_uuid(), " +
                removed + ", 0, 1, 10, false, false, 600, 'x', 1 FROM generate_series(1, 12867)")
                   .c_str());
    admin.exec(("INSERT INTO equilo.replay (result_id, body) SELECT id, decode('00', 'hex') FROM "
                "equilo.result WHERE player_id = " +
                removed)
                   .c_str());
    admin.exec(
        ("INSERT INTO equilo.counted_match (fingerprint, result_id) SELECT sha256(id::text::bytea), id "
         "FROM equilo.result WHERE player_id = " +
         removed)
            .c_str());
    admin.exec(
        ("INSERT INTO equilo.session (token_hash, player_id) SELECT sha256(('gone-' || g)::bytea), " +
         removed + " FROM generate_series(1, 50) g")
            .c_str());
    admin.exec("ANALYZE");
    const auto removalStart = Clock::now();
    admin.exec(("DELETE FROM equilo.player WHERE id = " + removed).c_str());
    std::printf("removing a player of 12,867 results: %.1f ms\n",
                std::chrono::duration<double, std::milli>(Clock::now() - removalStart).count());
    return acknowledged == held && counted == 0 && waiting == held ? 0 : 1;
}
