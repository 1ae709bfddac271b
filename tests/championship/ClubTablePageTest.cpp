// SPDX-License-Identifier: GPL-3.0-or-later
// The table's page as the club serves it: the same order and places as the
// clients' own sort of the whole table, the player's own row, and the
// refusals of what no client sends.

#include "championship/TableOrder.h"
#include "tests/championship/ClubFixture.h"

#include <random>
#include <string>
#include <vector>

namespace equilo::testing {
namespace {

// Checks that the page the club cuts in SQL agrees with the table sorted on the client. Most of
// the work is one comparison: makePlayers() puts scores and sessions straight into the database,
// clientOrder() sorts the whole table as a client would, and pages of several sizes and each
// player's own place are held against that order. The sessions are stored as hashes, so a test has
// to rebuild the padded token from the player's id. The other tests send real results through the
// verifier and call the SQL function directly with arguments the client does not send.
class ClubTablePage : public ClubFixture {
protected:
    // Players of these scores in this registration order, as their checked
    // results would leave them, each with a session of 32 bytes, "t<id>"
    // padded with spaces (tokenOf).
    void makePlayers(const std::vector<int> &scores)
    {
        // Builds the PostgreSQL array literal, for example "{2,1,2,3}", so that any number of
        // scores travels as one parameter.
        std::string array = "{";
        for (std::size_t i = 0; i < scores.size(); ++i)
            array += (i ? "," : "") + std::to_string(scores[i]);
        array += "}";
        PgConnection admin(server->adminConninfo());
        // The ordinality numbers the scores from 1, and inserting in that order makes the ids rise
        // in registration order, on which the order of equal scores depends. The number also goes
        // into the login and the caught column.
        admin.query(
            "INSERT INTO equilo.player (login, salt, ops_limit, mem_limit, verifier, score, caught) "
            "SELECT 'игрок-' || u.i, decode(repeat('00', 16), 'hex'), 1, 8192, "
            "sha256(u.i::text::bytea), u.s, u.i FROM unnest($1::integer[]) WITH ORDINALITY "
            "AS u(s, i) ORDER BY u.i",
            {PgParam::text(array)});
        // The table keeps the hash of the token, while a caller sends the token itself. The text
        // hashed here must match the one the test pads to 32 characters later.
        admin.exec("INSERT INTO equilo.session (token_hash, player_id) "
                   "SELECT sha256(rpad('t' || p.id, 32)::bytea), p.id FROM equilo.player p");
    }

    // The whole table in the order a client gave it before the club
    // ordered its pages.
    std::vector<std::string> clientOrder(ClubStore &club)
    {
        std::vector<ChampionshipEntry> rows = club.table();
        // Works on the rows in the order the club lists them. That order matters, because this
        // sort can change the order of equal scores.
        exchangeSortByScore(rows, [](const ChampionshipEntry &e) { return e.totals.score; });
        std::vector<std::string> logins;
        for (const ChampionshipEntry &row : rows)
            logins.push_back(row.login);
        return logins;
    }

    static std::vector<std::string> loginsOf(const ChampionshipPage &page)
    {
        std::vector<std::string> logins;
        for (const ChampionshipEntry &row : page.rows)
            logins.push_back(row.login);
        return logins;
    }
};

// The generator's sequence is fixed by the C++ standard, so a seed gives the same scores on every
// run. With 5 distinct values the scores are 0, 10, 20, 30 and 40.
std::vector<int> randomScores(unsigned seed, int count, int distinct)
{
    std::mt19937 random(seed);
    std::vector<int> scores;
    for (int i = 0; i < count; ++i)
        scores.push_back(int(random() % unsigned(distinct)) * 10);
    return scores;
}

TEST_F(ClubTablePage, PagesAndPlacesFollowTheClientsOrder)
{
    struct Case {
        const char *what;
        std::vector<int> scores;
    };
    std::vector<int> rising, falling;
    // Rising runs from 0 to 59 and falling from 60 to 1, both without ties.
    for (int i = 0; i < 60; ++i) {
        rising.push_back(i);
        falling.push_back(60 - i);
    }
    // Every thirteenth player leads, 12 of the 150, with 100, 101 or 102 points: player 0 gets
    // 100, 13 gets 101, 26 gets 102, 39 gets 100 again. The leaders thus tie among themselves, and
    // the other 138 tie at 0.
    std::vector<int> crowdBehindLeaders(150, 0);
    for (int i = 0; i < 150; i += 13)
        crowdBehindLeaders[std::size_t(i)] = 100 + i % 3;
    const Case cases[] = {
        {"the documented example", {2, 1, 2, 3}},
        {"everybody equal", std::vector<int>(40, 7)},
        {"rising scores", rising},
        {"falling scores", falling},
        {"two scores", randomScores(1, 120, 2)},
        {"five scores", randomScores(2, 200, 5)},
        {"forty scores", randomScores(3, 250, 40)},
        {"a crowd behind a few leaders", crowdBehindLeaders},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the players of the one before. The new ids need not begin at 1,
        // so they are read back from the table below instead of being counted.
        PgConnection(server->adminConninfo()).exec("DELETE FROM equilo.player");
        makePlayers(c.scores);
        auto club = openClub();
        const std::vector<std::string> expected = clientOrder(*club);
        ASSERT_EQ(expected.size(), c.scores.size());
        const int count = int(expected.size());

        // The last two sizes ask for exactly the whole table and for more than there is; the
        // second must give all the rows and no more. Sizes over the club's limit are left out,
        // since the club refuses them.
        for (const int limit : {1, 3, 17, 100, count, count + 5}) {
            if (limit > kClubTablePageLimit)
                continue;
            const ChampionshipPage page = club->championshipPage({}, limit);
            const std::vector<std::string> head(expected.begin(),
                                                expected.begin() + std::min(limit, count));
            EXPECT_EQ(loginsOf(page), head) << "limit " << limit;
            // Without a session there is no own row, and the place is 0, which no player can have
            // because places start at 1.
            EXPECT_FALSE(page.own);
            EXPECT_EQ(page.ownPlace, 0);
        }

        // Every player's own place, and his row below a page of 10.
        PgRows ids = PgConnection(server->adminConninfo())
                         .query("SELECT id, login FROM equilo.player ORDER BY id");
        for (int i = 0; i < ids.count(); ++i) {
            const std::string login = ids.text(i, 1);
            const auto at = std::find(expected.begin(), expected.end(), login) - expected.begin();
            std::string token = "t" + ids.text(i, 0);
            // Padded with spaces to 32 characters, just as rpad() does in makePlayers(); otherwise
            // the hash would not match.
            token.resize(32, ' ');
            const ChampionshipPage page = club->championshipPage(token, 10);
            // The index counts from 0 and the place from 1. A player at index 9 is on the page, so
            // his row is not repeated as the own row. At index 10 he has place 11 and gets his row
            // separately.
            EXPECT_EQ(page.ownPlace, at + 1) << login;
            ASSERT_EQ(page.rows.size(), std::size_t(std::min(10, count)));
            if (at < 10) {
                EXPECT_FALSE(page.own) << login;
                EXPECT_EQ(page.rows[std::size_t(at)].login, login);
            } else {
                ASSERT_TRUE(page.own) << login;
                EXPECT_EQ(page.own->login, login);
            }
        }
    }
}

TEST_F(ClubTablePage, RowsCarryTheCheckedFiguresAndTheWaitingMark)
{
    auto club = openClub();
    const std::string vasya = sessionOf(*club, "Вася");
    const std::string petya = sessionOf(*club, "Петя");
    club->sendResult(vasya, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 1, 50)));
    // Run between the two results, so that Вася's is checked and Петя's still waits.
    verifyNow();
    club->sendResult(petya, resultOf(playedReplay(PlayedMatch::Victory, "Петя", 2, 70)));
    const ChampionshipPage waiting = club->championshipPage(petya, 10);
    ASSERT_EQ(loginsOf(waiting), (std::vector<std::string>{"Вася", "Петя"}));
    EXPECT_EQ(waiting.rows[0].totals.score, 50);
    EXPECT_EQ(waiting.rows[0].totals.victories, 1);
    EXPECT_FALSE(waiting.rows[0].recordWaitingCheck);
    EXPECT_EQ(waiting.rows[1].totals.score, 0); // not checked yet
    EXPECT_TRUE(waiting.rows[1].recordWaitingCheck);
    // Петя's 70 points do not count yet, so he stands at 0 behind the 50 of Вася. After the next
    // check he moves to the first place.
    EXPECT_EQ(waiting.ownPlace, 2);
    verifyNow();
    const ChampionshipPage checked = club->championshipPage(petya, 1);
    ASSERT_EQ(loginsOf(checked), (std::vector<std::string>{"Петя"}));
    EXPECT_EQ(checked.ownPlace, 1);
    // On a page of one row Петя is that row, so no own row is added. Вася falls below the same
    // page and gets his.
    EXPECT_FALSE(checked.own);
    const ChampionshipPage below = club->championshipPage(vasya, 1);
    ASSERT_TRUE(below.own);
    EXPECT_EQ(below.own->login, "Вася");
    EXPECT_EQ(below.own->totals.score, 50);
    EXPECT_EQ(below.ownPlace, 2);
}

// What a hostile machine may send in SQL: the page's size is refused
// outside 1..200, and a session that is no session's shows no own row.
TEST_F(ClubTablePage, CallsNoClientMakesAreRefused)
{
    makePlayers({5, 9, 1});
    PgConnection machine(machineConninfo());
    ASSERT_TRUE(machine.ok()) << machine.errorMessage();
    // 0 and 201 lie just outside the range, and the last two are the ends of the integer type. The
    // state expected is 22023, an invalid parameter value.
    const char *sizes[] = {"NULL", "0", "-1", "201", "2147483647", "-2147483648"};
    for (const char *size : sizes) {
        const std::string sql = std::string("SELECT * FROM equilo.championship_page(NULL, ") + size +
                                ")";
        try {
            machine.exec(sql.c_str());
            ADD_FAILURE() << "allowed: " << sql;
        } catch (const PgError &error) {
            EXPECT_EQ(error.sqlState(), "22023") << sql << ": " << error.what();
        }
    }
    // Among these are an empty value, one of 1048576 bytes, and near misses of player tokens: a
    // hash in place of the token, and "t1 " with one space instead of the full padding.
    const char *sessions[] = {
        "NULL",         "''::bytea",   "decode(repeat('ab', 1048576), 'hex')", "sha256('t1'::bytea)",
        "'t99'::bytea", "'t1 '::bytea"};
    for (const char *session : sessions) {
        const std::string sql =
            std::string("SELECT count(*), count(*) FILTER (WHERE own) FROM equilo.championship_page(") +
            session + ", 2)";
        PgRows rows = machine.query(sql.c_str());
        // Such a session is not an error. The page of 2 rows out of 3 players is still served,
        // with no row marked as the caller's own.
        EXPECT_EQ(rows.number(0, 0), 2) << sql;
        EXPECT_EQ(rows.number(0, 1), 0) << sql;
    }
    // The helpers behind the page are the owner's alone.
    const char *forbidden[] = {"SELECT equilo.table_place(1)",
                               "SELECT equilo.score_group_head('{1}', '{}', 3)",
                               "SELECT equilo.replay_owner()"};
    for (const char *sql : forbidden) {
        try {
            machine.exec(sql);
            ADD_FAILURE() << "allowed: " << sql;
        } catch (const PgError &error) {
            // Again the state for missing privileges, so the call was stopped by the rights and
            // not by its arguments.
            EXPECT_EQ(error.sqlState(), "42501") << sql << ": " << error.what();
        }
    }
}

} // namespace
} // namespace equilo::testing
