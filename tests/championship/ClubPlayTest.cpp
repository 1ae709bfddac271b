// SPDX-License-Identifier: GPL-3.0-or-later
// Accounts, results and the table of a club, seen from two machines.

#include "tests/championship/ClubFixture.h"

namespace equilo::testing {
namespace {

using ClubPlay = ClubFixture;

// A result whose replay is no real match (the verifier refuses it).
ClubResult result(std::int32_t outcome, std::int32_t caught, std::int32_t score)
{
    // The replay is left as ClubResult makes it; a test that needs one fills it in, as the
    // oversized case below does.
    ClubResult r;
    r.resultId = newClubResultId();
    r.match.result = MatchResult(outcome); // also results the game never makes
    r.match.caught = caught;
    r.match.score = score;
    return r;
}

// Two stores on one server stand in for two machines: an account made through the first must at
// once be taken, and open to login, through the second.
TEST_F(ClubPlay, PlayerRegisteredOnOneMachineLogsInOnAnother)
{
    auto first = openClub();
    auto second = openClub();
    EXPECT_EQ(first->registerPlayer("Вася", "секрет"), ClubRegistration::Registered);
    EXPECT_EQ(second->registerPlayer("Вася", "другой"), ClubRegistration::Taken);
    EXPECT_EQ(second->registerPlayer("вася", "другой"), ClubRegistration::Registered); // case counts

    // The refused registration above offered another password for the same login; that "секрет"
    // still logs in shows it did not replace the first.
    const ClubLogin in = second->logIn("Вася", "секрет");
    ASSERT_EQ(in.outcome, ClubLogin::Outcome::LoggedIn);
    EXPECT_EQ(in.session.size(), 32u);
    EXPECT_EQ(second->logIn("Вася", "Секрет").outcome, ClubLogin::Outcome::WrongPassword);
    // Only "Вася" and "вася" were registered, so a third spelling is an unknown login and not a
    // wrong password.
    EXPECT_EQ(second->logIn("ВАСЯ", "секрет").outcome, ClubLogin::Outcome::UnknownLogin);
    EXPECT_EQ(first->logIn("Петя", "секрет").outcome, ClubLogin::Outcome::UnknownLogin);
}

TEST_F(ClubPlay, ResultsFromBothMachinesMakeOneTable)
{
    auto first = openClub();
    auto second = openClub();
    // Вася is set up before Петя because the table check below expects rows in registration order.
    const std::string vasya = sessionOf(*first, "Вася");
    const std::string petya = sessionOf(*second, "Петя");
    // A second session of the same player. It must not end the first: the steps below use both in
    // turn.
    const std::string vasyaElsewhere = second->logIn("Вася", "pw").session;

    struct Step {
        ClubStore *machine;
        const std::string *session;
        Replay played;
        bool record; // once checked
    };
    // Raised before each replay, so the six steps get seeds 1 to 6 and the two victories with
    // score 120 are still different matches.
    int seed = 0;
    auto victory = [&](const char *login, std::int32_t score) {
        return playedReplay(PlayedMatch::Victory, login, ++seed, score);
    };
    auto defeat = [&](const char *login) { return playedReplay(PlayedMatch::Defeat, login, ++seed); };
    // Records are each player's own. Вася's best goes 120, 120, 121, so his first and last
    // victories are records; Петя's 90 is one too, though it is below 121.
    const Step steps[] = {
        {first.get(), &vasya, victory("Вася", 120), true},            // first victory: a record
        {second.get(), &vasyaElsewhere, victory("Вася", 120), false}, // equal score: no record
        {second.get(), &vasyaElsewhere, defeat("Вася"), false},       // a defeat: no catches, no record
        {first.get(), &vasya, defeat("Вася"), false},
        {first.get(), &vasya, victory("Вася", 121), true},
        {second.get(), &petya, victory("Петя", 90), true},
    };
    std::vector<std::string> ids;
    // Sending only stores a result, so each answer says Waiting. The ids are kept in step order to
    // find each row again after the check.
    for (const Step &step : steps) {
        const ClubResult sent = resultOf(step.played);
        const ClubDelivery delivery = step.machine->sendResult(*step.session, sent);
        EXPECT_EQ(delivery.status, ClubDelivery::Status::Recorded);
        EXPECT_EQ(delivery.check, ReplayCheckState::Waiting);
        ids.push_back(sent.resultId);
    }
    // Nothing is counted until the check runs, so this must come before the reads of was_record
    // and the totals. Six checked means that none was judged while being sent.
    EXPECT_EQ(verifyNow().checked, int(std::size(steps)));
    // The expected flags depend on the results being judged in the order sent: after 121, the
    // first 120 would be no record.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        PgConnection admin(server->adminConninfo());
        EXPECT_EQ(
            admin.query("SELECT was_record FROM equilo.result WHERE id = $1", {PgParam::text(ids[i])})
                .boolean(0, 0),
            steps[i].record)
            << "step " << i;
    }
    // Both machines must read the same table, whichever of them sent a result.
    for (ClubStore *machine : {first.get(), second.get()}) {
        const std::vector<ChampionshipEntry> table = machine->table();
        ASSERT_EQ(table.size(), 2u);
        EXPECT_EQ(table[0].login, "Вася"); // registration order
        // The score is the best victory, not the sum, which would be 120 + 120 + 121 = 361.
        EXPECT_EQ(table[0].totals.score, 121);
        // One catch from each of the three victories; the two defeats add none.
        EXPECT_EQ(table[0].totals.caught, 3);
        EXPECT_EQ(table[0].totals.victories, 3);
        EXPECT_EQ(table[0].totals.defeats, 2);
        EXPECT_EQ(table[0].totals.tribunals, 0);
        EXPECT_EQ(table[1].login, "Петя");
        EXPECT_EQ(table[1].totals.score, 90);
    }
    const ClubLogin again = first->logIn("Вася", "pw");
    EXPECT_EQ(again.totals.victories, 3);
    EXPECT_EQ(again.totals.score, 121);
}

TEST_F(ClubPlay, ResentResultCountsOnceAndKeepsItsAnswer)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    // Made once, outside the loop, so all four sends in this test carry the same result id.
    const ClubResult played = resultOf(playedReplay(PlayedMatch::Victory, "Вася", 7, 300));
    for (int send = 0; send < 3; ++send) {
        const ClubDelivery delivery = club->sendResult(session, played);
        EXPECT_EQ(delivery.status, ClubDelivery::Status::Recorded);
        EXPECT_FALSE(delivery.record) << "send " << send; // not checked yet
    }
    // Three sends left one result to check, not three.
    EXPECT_EQ(verifyNow().checked, 1);
    // A resend after the check adds nothing but brings back the verdict, so a client can learn
    // this way whether its result was a record.
    const ClubDelivery late = club->sendResult(session, played);
    EXPECT_EQ(late.status, ClubDelivery::Status::Recorded);
    EXPECT_EQ(late.check, ReplayCheckState::Checked);
    EXPECT_TRUE(late.record);
    const ChampionshipEntry row = rowOf(*club, "Вася");
    EXPECT_EQ(row.totals.victories, 1);
    EXPECT_EQ(row.totals.caught, 1);
    EXPECT_EQ(row.totals.score, 300);
}

TEST_F(ClubPlay, ResultsNeedAProvenSession)
{
    auto club = openClub();
    sessionOf(*club, "Вася");
    // The forged sessions must be answered with SessionEnded even though this result has no real
    // match behind it: the session is judged first.
    const ClubResult played = result(0, 5, 300);
    // A session the club does not hold live: the player must log in again.
    for (const std::string &forged : {std::string(), std::string(32, '\0'), std::string("guess")})
        EXPECT_EQ(club->sendResult(forged, played).status, ClubDelivery::Status::SessionEnded);
    // From here the session is live, so Refused is about the result itself.
    ClubResult notAUuid = result(0, 1, 1);
    notAUuid.resultId = "not-a-uuid";
    EXPECT_EQ(club->sendResult(sessionOf(*club, "Петя"), notAUuid).status,
              ClubDelivery::Status::Refused);
    ClubResult huge = result(0, 1, 1);
    // One byte over the limit, the smallest replay that is too long.
    huge.replay.assign(kClubMaxReplayBytes + 1, 'x');
    EXPECT_EQ(club->sendResult(sessionOf(*club, "Петя"), huge).status, ClubDelivery::Status::Refused);
    EXPECT_EQ(club->sendResult(sessionOf(*club, "Петя"), result(7, 1, 1)).status,
              ClubDelivery::Status::Refused);
    EXPECT_EQ(rowOf(*club, "Вася").totals.victories, 0);

    // The administrator can end every session of a player.
    const std::string session = sessionOf(*club, "Вася");
    PgConnection admin(server->adminConninfo());
    // At least one, not exactly one: the player has logged in more than once in this test.
    EXPECT_GE(admin.query("SELECT equilo.forget_sessions($1)", {PgParam::text("Вася")}).number(0, 0), 1);
    EXPECT_EQ(club->sendResult(session, played).status, ClubDelivery::Status::SessionEnded);
}

TEST_F(ClubPlay, HostileLoginsAndPasswordsAreRefusedPlainly)
{
    auto club = openClub();
    struct Case {
        std::string login;
        ClubRegistration expected;
    };
    // 256 letters are accepted and 257 are not. The login with a NUL is given its length, 3 + 1 +
    // 6 = 10, since a plain literal would end at "nul" and be usable. The "\\x00" above it is
    // ordinary text, a backslash and three characters.
    const Case cases[] = {
        {"'; DROP TABLE equilo.player; --", ClubRegistration::Registered},
        {"Robert\"); SELECT pg_sleep(10); --", ClubRegistration::Registered},
        {"$1 $$ \\x00 %s", ClubRegistration::Registered},
        {"Иван Ivan Ἰωάννης 約翰 🎮", ClubRegistration::Registered},
        {std::string(256, 'a'), ClubRegistration::Registered},
        {std::string(257, 'a'), ClubRegistration::UnusableLogin},
        {std::string(10 * 1024, 'z'), ClubRegistration::UnusableLogin},
        {std::string("nul\0inside", 10), ClubRegistration::UnusableLogin},
        {"tab\there", ClubRegistration::UnusableLogin},
        {"\xff\xfe broken utf-8", ClubRegistration::UnusableLogin},
        {"\xc0\xaf overlong", ClubRegistration::UnusableLogin},
    };
    // The first part is 7 bytes with the NUL as its fourth. The 3-byte prefix tried below is just
    // what would be left if the password were cut at the NUL.
    const std::string hostilePassword = std::string("p'\"\0;--", 7) + std::string(10 * 1024, 'x');
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login.substr(0, 40));
        ClubRegistration got{};
        // An unusable login is an answer, not an exception, both here and at login, where it is
        // simply unknown.
        ASSERT_NO_THROW(got = club->registerPlayer(c.login, hostilePassword));
        EXPECT_EQ(got, c.expected);
        ClubLogin in;
        ASSERT_NO_THROW(in = club->logIn(c.login, hostilePassword));
        EXPECT_EQ(in.outcome, c.expected == ClubRegistration::Registered
                                  ? ClubLogin::Outcome::LoggedIn
                                  : ClubLogin::Outcome::UnknownLogin);
        if (c.expected == ClubRegistration::Registered) {
            // The password counts to its last byte, NUL included.
            EXPECT_EQ(club->logIn(c.login, hostilePassword.substr(0, 3)).outcome,
                      ClubLogin::Outcome::WrongPassword);
            // One byte more after 10 KiB must also fail, so a long password is not cut short.
            EXPECT_EQ(club->logIn(c.login, hostilePassword + "x").outcome,
                      ClubLogin::Outcome::WrongPassword);
        }
    }
    // Five of the cases are Registered, and the refused ones left no row.
    EXPECT_EQ(club->table().size(), 5u);
    // The first login came back letter for letter, so its quote and semicolon were taken as data
    // and the table is still there.
    EXPECT_EQ(club->table().front().login, "'; DROP TABLE equilo.player; --");
}

TEST_F(ClubPlay, ServerRefusesWhatTheClientWouldNeverSend)
{
    // Calls the SQL function directly, past ClubStore and its own checks, with the connection a
    // player's machine uses.
    PgConnection machine(machineConninfo());
    // Key and salt of accepted lengths, so that each case below spoils one parameter only.
    const std::string key(32, 'k'), salt(16, 's');
    struct Case {
        const char *what;
        std::vector<PgParam> params;
    };
    const Case cases[] = {
        {"short key",
         {PgParam::text("a"), PgParam::bytes(salt), PgParam::number(2), PgParam::number(67108864),
          PgParam::bytes("short")}},
        {"huge cost",
         {PgParam::text("b"), PgParam::bytes(salt), PgParam::number(1000000), PgParam::number(67108864),
          PgParam::bytes(key)}},
        {"huge memory",
         {PgParam::text("c"), PgParam::bytes(salt), PgParam::number(2), PgParam::number(1LL << 40),
          PgParam::bytes(key)}},
        {"null login",
         {PgParam{}, PgParam::bytes(salt), PgParam::number(2), PgParam::number(67108864),
          PgParam::bytes(key)}},
        {"control character",
         {PgParam::text("d\x01"), PgParam::bytes(salt), PgParam::number(2), PgParam::number(67108864),
          PgParam::bytes(key)}},
    };
    // Each bad call gets the word "invalid" and not an SQL error. That holds for the null login
    // too, where a function declared STRICT would return null.
    for (const Case &c : cases)
        EXPECT_EQ(
            machine.query("SELECT equilo.register_player($1, $2, $3, $4, $5)", c.params).text(0, 0),
            "invalid")
            << c.what;
    // None of the refused calls left a player behind.
    EXPECT_EQ(machine.query("SELECT count(*) FROM equilo.championship_table()").number(0, 0), 0);
}

} // namespace
} // namespace equilo::testing
