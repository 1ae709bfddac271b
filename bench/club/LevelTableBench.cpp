// SPDX-License-Identifier: GPL-3.0-or-later
// A town's table in a full club, on a throw-away PostgreSQL cluster:
//
//   club_level_table [--players P] [--towns T] [--fetches N]
//
// P players (10000) each with figures on every one of T towns (100), as
// approved towns of the club; then N fetches (200) of a town's table (its
// top 100 and the number of its players) and of a player's figures on
// every town, through the machines' role as the game asks. Prints the
// median, the 95th percentile and the worst of each (goal for the table:
// <= 20 ms).

#include "championship/ClubStore.h"
#include "championship/PgConnection.h"
#include "tests/support/ThrowawayPostgres.h"
#include "tools/club/ClubAdmin.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace equilo;

struct Options {
    int players = 10000;
    int towns = 100;
    int fetches = 200;
};

Options parse(int argc, char **argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--players") == 0)
            o.players = value;
        else if (std::strcmp(argv[i], "--towns") == 0)
            o.towns = value;
        else if (std::strcmp(argv[i], "--fetches") == 0)
            o.fetches = value;
    }
    o.players = std::max(o.players, 1);
    o.towns = std::max(o.towns, 1);
    o.fetches = std::max(o.fetches, 1);
    return o;
}

// Times each call; prints the median, p95 and worst in milliseconds.
void timed(const char *what, int times, const std::function<void(int)> &call, double goal)
{
    std::vector<double> spans;
    for (int i = 0; i < times; ++i) {
        const auto start = Clock::now();
        call(i);
        spans.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(spans.begin(), spans.end());
    std::printf("%s: median %.2f ms, p95 %.2f ms, worst %.2f ms", what, spans[spans.size() / 2],
                spans[std::min(spans.size() - 1, spans.size() * 95 / 100)], spans.back());
    if (goal > 0)
        std::printf(" (goal <= %.0f ms)", goal);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parse(argc, argv);
    equilo::testing::ThrowawayPostgres server;
    ClubInitOptions init;
    MachineOptions machine;
    machine.name = "bench_machine";
    machine.password = "bench";
    for (const ClubAdminOutcome &made :
         {initClub(server.adminConninfo(), init), addMachine(server.adminConninfo(), machine)})
        if (!made.ok) {
            std::fprintf(stderr, "%s\n", made.message.c_str());
            return 1;
        }
    const auto filling = Clock::now();
    {
        // Filling a million rows takes longer than a machine's request may.
        PgConnection admin(server.adminConninfo(), PgTimeouts{5, std::chrono::minutes(10)});
        const std::vector<PgParam> sizes = {PgParam::number(options.players),
                                            PgParam::number(options.towns)};
        admin.query("INSERT INTO equilo.player (login, salt, ops_limit, mem_limit, verifier) "
                    "SELECT 'игрок ' || i, '\\x00000000000000000000000000000000', 1, 8192, "
                    "sha256(int4send(i)) FROM generate_series(1, $1::integer) i",
                    {sizes[0]});
        admin.query("INSERT INTO equilo.level (identity, name, state, confirmed) "
                    "SELECT encode(sha256(int4send(t)), 'hex'), 'город ' || t, 'approved', true "
                    "FROM generate_series(1, $1::integer) t",
                    {sizes[1]});
        // About two in three players won each town; scores and times vary.
        admin.exec("INSERT INTO equilo.level_record (level, player, won, best_score, "
                   "shortest_win_ticks, tries) "
                   "SELECT l.identity, p.id, w.won, CASE WHEN w.won THEN (hashint8(p.id * 7919 + t.n) & "
                   "16383)::int "
                   "ELSE 0 END, CASE WHEN w.won THEN 20 + (hashint8(p.id * 104729 + t.n) & 4095) END, "
                   "1 + (hashint8(p.id + t.n) & 15)::int "
                   "FROM equilo.player p "
                   "CROSS JOIN (SELECT identity, row_number() OVER (ORDER BY identity) AS n "
                   "            FROM equilo.level WHERE state = 'approved') t(identity, n) "
                   "JOIN equilo.level l ON l.identity = t.identity "
                   "CROSS JOIN LATERAL (SELECT hashint8(p.id * 31 + t.n) % 3 <> 0) w(won)");
        admin.exec("ANALYZE");
    }
    std::printf("club of %d players on %d towns filled in %.1f s\n", options.players, options.towns,
                std::chrono::duration<double>(Clock::now() - filling).count());

    std::vector<std::string> towns;
    {
        PgConnection admin(server.adminConninfo());
        PgRows rows = admin.query("SELECT identity FROM equilo.level WHERE state = 'approved'");
        for (int i = 0; i < rows.count(); ++i)
            towns.push_back(rows.text(i, 0));
    }
    ClubStore club(server.conninfo(machine.name, *machine.password), ClubKeyCost::minimum());
    club.registerPlayer("гость", "pw");
    const std::string session = club.logIn("гость", "pw").session;
    {
        // The guest has played every town too.
        PgConnection admin(server.adminConninfo());
        admin.exec("INSERT INTO equilo.level_record (level, player, won, best_score, "
                   "shortest_win_ticks, tries) "
                   "SELECT l.identity, p.id, true, 100, 50, 2 FROM equilo.level l, equilo.player p "
                   "WHERE l.state = 'approved' AND p.login = 'гость'");
    }
    std::size_t rows = 0;
    timed(
        "a town's table (top 100 and its players)", options.fetches,
        [&](int i) {
            const LevelTable table = club.levelTable(towns[std::size_t(i) % towns.size()], 100);
            rows += table.rows.size();
            if (table.players != options.players + 1)
                std::fprintf(stderr, "a table of %lld players\n", static_cast<long long>(table.players));
        },
        20);
    std::printf("rows fetched per table: %zu\n", rows / std::size_t(options.fetches));
    timed(
        "the club's towns", options.fetches, [&](int) { club.levels(); }, 0);
    timed(
        "a player's figures on every town", options.fetches, [&](int) { club.levelProgress(session); },
        0);
    return 0;
}
