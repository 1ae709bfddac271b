// SPDX-License-Identifier: GPL-3.0-or-later
// What the club's calls read stays the same as the club fills up: the
// pruning of a player's replays reads his kept replays and his last 100
// results, whatever his history and whatever the statistics say, and every
// reference between the club's tables has an index.

#include "tests/championship/ClubFixture.h"
#include "tools/club/ClubSchema.h"
#include "tools/club/ClubSchemaSpeed.h"

#include <string>

namespace equilo::testing {
namespace {

using ClubGrowth = ClubFixture;

// The rows a call of prune_replays reads from the results and replays, as
// the server counts them for this connection (counts it has not yet
// published, so the difference across the call).
long long rowsReadByPrune(PgConnection &admin, long long player)
{
    const auto readSoFar = [&] {
        return admin
            .query("SELECT coalesce(sum(coalesce(seq_tup_read, 0) + coalesce(idx_tup_fetch, 0)), 0) "
                   "FROM pg_stat_xact_user_tables WHERE schemaname = 'equilo' "
                   "AND relname IN ('result', 'replay')")
            .number(0, 0);
    };
    admin.exec("BEGIN");
    const long long before = readSoFar();
    admin.query("SELECT equilo.prune_replays($1)", {PgParam::number(player)});
    const long long read = readSoFar() - before;
    admin.exec("COMMIT");
    return read;
}

TEST_F(ClubGrowth, PruningReadsTheSameWhateverThePlayersHistory)
{
    // Three players: the first with a long history still waiting, the
    // second with a long history checked (his replays beyond the last 400
    // results of the club are gone), the third with a few checked results
    // among theirs.
    {
        PgConnection admin(server->adminConninfo());
        admin.exec("INSERT INTO equilo.player (login, salt, ops_limit, mem_limit, verifier) "
                   "SELECT 'игрок-' || g, decode(repeat('00', 16), 'hex'), 1, 8192, "
                   "sha256(g::text::bytea) FROM generate_series(1, 3) g");
        admin.exec(
            "INSERT INTO equilo.result (id, player_id, outcome, caught, match_score, was_record, "
            "left_early, ticks, played_at, check_state) "
            "SELECT gen_random_uuid(), CASE WHEN g % 100 = 0 THEN 3 ELSE 1 + g % 2 END, 0, 1, 10, "
            "false, false, 600, 'x', CASE WHEN g % 2 = 1 OR g % 100 = 0 THEN 1 ELSE 0 END "
            "FROM generate_series(1, 6000) g");
        admin.exec("INSERT INTO equilo.replay (result_id, body) "
                   "SELECT r.id, decode('00', 'hex') FROM equilo.result r WHERE r.check_state = 0 OR "
                   "r.player_id = 3 "
                   "OR r.number > (SELECT max(number) - 400 FROM equilo.result)");
    }
    // Before the club has statistics, and after.
    for (const bool analysed : {false, true}) {
        SCOPED_TRACE(analysed ? "analysed" : "no statistics");
        PgConnection admin(server->adminConninfo());
        if (analysed)
            admin.exec("ANALYZE");
        for (int call = 0; call < 8; ++call) // past the connection's first plans
            for (const long long player : {1, 2, 3})
                EXPECT_LE(rowsReadByPrune(admin, player), 300)
                    << "player " << player << ", call " << call;
    }
    // The rule holds: a waiting player keeps everything, a checked one his
    // last 100, the third all of his 60.
    const auto kept = [&](int player) {
        PgConnection admin(server->adminConninfo());
        return admin
            .query("SELECT count(*) FROM equilo.replay rp JOIN equilo.result r ON r.id = rp.result_id "
                   "WHERE r.player_id = $1",
                   {PgParam::number(player)})
            .number(0, 0);
    };
    EXPECT_EQ(kept(1), adminNumber("SELECT count(*) FROM equilo.result WHERE player_id = 1"));
    EXPECT_EQ(kept(2), 100);
    EXPECT_EQ(kept(3), 60);
}

// A club of the version before, whose replays were kept by the old rule,
// upgraded: the replays it keeps are marked as the rule says, so that the
// next result prunes what it must and keeps the rest.
TEST_F(ClubGrowth, AnUpgradedClubPrunesItsOlderReplaysByTheSameRule)
{
    server->createDatabase("old");
    {
        PgConnection admin(server->adminConninfo("old"));
        admin.exec("BEGIN");
        runStepsBefore(admin, kSpeedStep);
        admin.exec("INSERT INTO equilo.club (name) VALUES ('Старый')");
        admin.exec("COMMIT");
        // One player's 150 results, each with its replay as the old rule left
        // them: the first a checked record, the second refused, the third
        // waiting, the rest checked.
        admin.exec("INSERT INTO equilo.player (login, salt, ops_limit, mem_limit, verifier) "
                   "VALUES ('Вася', decode(repeat('00', 16), 'hex'), 1, 8192, sha256('k'))");
        admin.exec(
            "INSERT INTO equilo.result (id, player_id, outcome, caught, match_score, was_record, "
            "left_early, ticks, played_at, check_state) "
            "SELECT gen_random_uuid(), 1, 0, 1, 10, g = 1, false, 600, 'x', "
            "CASE g WHEN 2 THEN 2 WHEN 3 THEN 0 ELSE 1 END FROM generate_series(1, 150) g ORDER BY g");
        admin.exec("INSERT INTO equilo.replay (result_id, body) "
                   "SELECT r.id, decode('00', 'hex') FROM equilo.result r");
    }
    ASSERT_TRUE(upgradeClub(server->adminConninfo("old")).ok);
    PgConnection admin(server->adminConninfo("old"));
    admin.exec("SELECT equilo.prune_replays(1)");
    // The last 100, the record and the waiting one.
    EXPECT_EQ(admin.query("SELECT count(*) FROM equilo.replay").number(0, 0), 102);
    EXPECT_EQ(
        admin
            .query("SELECT count(*) FROM equilo.replay rp JOIN equilo.result r ON r.id = rp.result_id "
                   "WHERE r.number <= 3")
            .number(0, 0),
        2);
}

// Removing a player or a result goes through every table that refers to
// it; each such reference has an index, or a removal scans the table.
TEST_F(ClubGrowth, EveryReferenceBetweenTheClubsTablesHasAnIndex)
{
    PgConnection admin(server->adminConninfo());
    PgRows unindexed = admin.query(
        "SELECT c.conrelid::regclass::text || ' (' || c.conname || ')' FROM pg_constraint c "
        "WHERE c.contype = 'f' AND c.connamespace = 'equilo'::regnamespace "
        "AND NOT EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = c.conrelid "
        "                AND (i.indkey::int2[])[0:cardinality(c.conkey) - 1] = c.conkey) "
        "ORDER BY 1");
    std::string names;
    for (int i = 0; i < unindexed.count(); ++i)
        names += unindexed.text(i, 0) + "\n";
    EXPECT_EQ(names, "");
}

} // namespace
} // namespace equilo::testing
